// loadconv: turns an executable object file of the kit's compiler into a
// Motorola S-record file and, on request, a raw binary image.
#include "run_loadconv.h"

#include "object_readers.h"
#include "output_passes.h"
#include "section_table.h"

#include "platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char USAGE_TEXT[] =
    "Solvane VR4300,SH-3,SH-4のFerrixが出力したout型ﾌｧｲﾙを\n"
    "Sﾚｺｰﾄﾞ、およびﾊﾞｲﾅﾘのﾌｧｲﾙに変換するﾌﾟﾛｸﾞﾗﾑ\n"
    "\n"
    "形式 : loadconv  out型入力ﾌｧｲﾙ  Sﾚｺｰﾄﾞ型出力ﾌｧｲﾙ [ﾊﾞｲﾅﾘ出力ﾌｧｲﾙ]\n"
    "(注) ﾊﾞｲﾅﾘ出力ﾌｧｲﾙのみ必要な場合は、Sﾚｺｰﾄﾞ型出力ﾌｧｲﾙの指定を nul にします。\n"
    "(例)\n"
    "  1. sample.outをSﾚｺｰﾄﾞのﾌｧｲﾙsample.sに変換する。\n"
    "       loadconv sample.out sample.s\n"
    "  2. sample.outをSﾚｺｰﾄﾞのﾌｧｲﾙsample.sとﾊﾞｲﾅﾘのﾌｧｲﾙsample.binに変換する。\n"
    "       loadconv sample.out sample.s sample.bin\n"
    "  3. sample.outをﾊﾞｲﾅﾘのﾌｧｲﾙsample.binに変換する。\n"
    "       loadconv sample.out nul sample.bin\n";

}  // namespace

void run_loadconv(int argc, char** argv)
{
    set_lost_output_report(2, "ERROR : 出力ｴﾗｰ(ﾃﾞｨｽｸ･ｵｰﾊﾞﾌﾛｰ)\n");
    if (asks_for_version(argc, argv)) print_version_and_end("loadconv");
    if (asks_for_help(argc, argv)) {
        console_text(USAGE_TEXT);
        end_process(0);
    }
    if (argc != 3 && argc != 4) {
        console_text(USAGE_TEXT);
        end_process(1);
    }
    // "loadconv in.out -o out.s" would write the S-records into a file named
    // -o; the run goes on as asked, but the user hears of it.
    for (int i = 1; i < argc; ++i) {
        if (looks_like_an_option(argv[i])) {
            console_warning("WARNING : 引数 %s をﾌｧｲﾙ名とします。loadconvのｵﾌﾟｼｮﾝは --help と --version だけです。",
                            argv[i]);
        }
    }
    const char* input_name = argv[1];
    const char* srecord_name = argv[2];
    const char* binary_name = argc == 4 ? argv[3] : nullptr;

    std::FILE* input = open_binary_input(input_name);
    if (input == nullptr) fail(2, "ERROR : ﾌｧｲﾙ %s が見つかりません。", input_name);

    identify_object_file(input);
    write_srecord_file(input, input_name, srecord_name, binary_name);
    if (binary_name != nullptr) write_binary_image(input, binary_name, input_name, srecord_name);

    close_file(input);
    end_process(0);
}

void reset_loadconv()
{
    // The table and the areas that the readers fill and the passes read; a
    // later run that reads less of them must find zeros, not names and
    // headers of the run before. The passes' own block buffers need nothing:
    // each is filled before every use.
    std::free(section_table.entries);
    section_table = {};
    entry_address = 0;
    std::memset(work_buffer, 0, sizeof work_buffer);
    std::memset(name_area, 0, sizeof name_area);
}
