// The catalog: each of the programs' texts in Japanese, then in English.
//
// For translators and reviewers: each English text stands for its Japanese
// one line for line. A line that starts with "ERROR : ", "WARNING : " or
// "## " starts the same; every conversion (%s, %.8lX, ...) stands in the
// same order, so that names, numbers and addresses read exactly as in the
// Japanese line; a text that ends without a line break ends so in English
// too (the program ends right after it, or the line goes on). English is
// plain ASCII, so that it reads the same in every character set.
//
// Texts that are plain ASCII in both languages (the section listing, the
// ELF class and data encoding errors, "errCode=%d", ")\n") are printed as
// they stand and have no entry.
#include "messages/message_catalog.h"

#include <string_view>
#include <unordered_map>

const CatalogEntry MESSAGE_CATALOG[] = {
    // loadconv: its usage, printed as one text.
    {"Solvane VR4300,SH-3,SH-4のFerrixが出力したout型ﾌｧｲﾙを\n"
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
     "       loadconv sample.out nul sample.bin\n",
     "Converts the out files that Solvane VR4300,SH-3,SH-4 Ferrix writes\n"
     "into S-record and binary files\n"
     "\n"
     "Usage : loadconv  out-input-file  S-record-output-file [binary-output-file]\n"
     "(Note) When only the binary file is needed, give nul as the S-record file.\n"
     "(Examples)\n"
     "  1. Convert sample.out to the S-record file sample.s.\n"
     "       loadconv sample.out sample.s\n"
     "  2. Convert sample.out to S-record file sample.s and binary file sample.bin.\n"
     "       loadconv sample.out sample.s sample.bin\n"
     "  3. Convert sample.out to the binary file sample.bin.\n"
     "       loadconv sample.out nul sample.bin\n"},

    // loadconv: an argument spelt as an option, taken as a file name.
    {"WARNING : 引数 %s をﾌｧｲﾙ名とします。loadconvのｵﾌﾟｼｮﾝは --help と --version だけです。",
     "WARNING : the argument %s is taken as a file name; loadconv's only options are --help and --version"},

    // loadconv: opening the input.
    {"ERROR : ﾌｧｲﾙ %s が見つかりません。", "ERROR : file %s not found"},

    // loadconv: identifying the object file and reading an ELF32 file.
    {"ERROR : ﾍｯﾀﾞが読込めません。", "ERROR : cannot read the header"},
    {"ERROR : 64ﾋﾞｯﾄELFは扱えません。", "ERROR : 64-bit ELF is not supported"},
    {"ERROR : ﾘﾄﾙ･ｴﾝﾃﾞｨｱﾝのELFは扱えません。", "ERROR : little-endian ELF is not supported"},
    {"ERROR : ELF32ﾍｯﾀﾞが読込めません。", "ERROR : cannot read the ELF32 header"},
    {"ERROR : 実行型のELF型ﾌｧｲﾙではありません。", "ERROR : not an executable ELF file"},
    {"ERROR : SHのELF型ﾌｧｲﾙではありません。", "ERROR : not an ELF file for SH"},
    {"## ELF32型ﾌｧｲﾙ SH ﾋﾞｯｸｴﾝﾃﾞｨｱﾝ\n", "## ELF32 file SH big-endian\n"},
    {" 開始ｱﾄﾞﾚｽ = 0x%.8X\n", " Start address = 0x%.8X\n"},
    {"ERROR : ｾｸｼｮﾝ･ﾍｯﾀﾞのｻｲｽﾞが正しくない？", "ERROR : wrong section header size?"},
    {"ERROR : ｾｸｼｮﾝ数がｾﾞﾛ？", "ERROR : no sections?"},
    {"ERROR : 全部のELF32ｾｸｼｮﾝ･ﾍｯﾀﾞがﾊﾞｯﾌｧに読込めません。",
     "ERROR : the ELF32 section headers do not all fit in the buffer"},
    {"ERROR : fseek失敗(1)", "ERROR : fseek failed (1)"},
    {"ERROR : ELF32ｾｸｼｮﾝ･ﾍｯﾀﾞが読込めません。", "ERROR : cannot read the ELF32 section headers"},
    {"ERROR : 文字列ﾃｰﾌﾞﾙでない。", "ERROR : not a string table"},
    {"ERROR : 文字列ﾃｰﾌﾞﾙがﾊﾞｯﾌｧに読込めません。", "ERROR : the string table does not fit in the buffer"},
    {"ERROR : fseek失敗(2)", "ERROR : fseek failed (2)"},
    {"ERROR : ELF32ｾｸｼｮﾝﾍｯﾀﾞの文字列ﾃｰﾌﾞﾙが読込めません。",
     "ERROR : cannot read the string table of the ELF32 section headers"},
    {"## ELF32のｾｸｼｮﾝ･ﾍｯﾀﾞの解析\n", "## Reading the ELF32 section headers\n"},
    {"ERROR : calloc失敗", "ERROR : calloc failed"},

    // loadconv: after a refusal of the input, what the file is and what to
    // do with it.
    {"WARNING : 入力ﾌｧｲﾙは%uﾊﾞｲﾄしかなく、%uﾊﾞｲﾄのﾍｯﾀﾞに足りません。",
     "WARNING : the input file is only %u bytes long, too short for a header of %u bytes"},
    {"WARNING : Sﾚｺｰﾄﾞのﾌｧｲﾙです。Sﾚｺｰﾄﾞはflashpackが読みます(ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑとして)。",
     "WARNING : this is an S-record file; flashpack reads these (as its user program)"},
    {"WARNING : ﾗｲﾌﾞﾗﾘ(ｱｰｶｲﾌﾞ、.a)のﾌｧｲﾙです。先にﾌﾟﾛｸﾞﾗﾑをﾘﾝｸして、その実行型ﾌｧｲﾙを変換します。",
     "WARNING : this is a library archive (.a); link the program first and convert its executable"},
    {"WARNING : ﾃｷｽﾄ･ﾌｧｲﾙです。loadconvが読むのはSHのﾋﾞｯｸｴﾝﾃﾞｨｱﾝの実行型ﾌｧｲﾙ(ELF32型かcoff型)と"
     "MIPSのecoff型ﾌｧｲﾙです。",
     "WARNING : this is a text file; loadconv reads big-endian SH executables (ELF32 or coff) and MIPS ecoff "
     "files"},
    {"WARNING : ELF、coff、ecoffのどの実行型ﾌｧｲﾙでもありません。loadconvが読むのはSHの"
     "ﾋﾞｯｸｴﾝﾃﾞｨｱﾝの実行型ﾌｧｲﾙ(ELF32型かcoff型)とMIPSのecoff型ﾌｧｲﾙです。",
     "WARNING : this is no ELF, coff or ecoff executable; loadconv reads big-endian SH executables (ELF32 or "
     "coff) and MIPS ecoff files"},
    {"WARNING : ELFﾍｯﾀﾞのｸﾗｽかﾃﾞｰﾀ形式のﾊﾞｲﾄが0で、ﾌｧｲﾙが壊れています。",
     "WARNING : the ELF header's class or data encoding byte is 0: the file is damaged"},
    {"WARNING : MIPSのELF型ﾌｧｲﾙです。VR4300にはECOFF型ﾌｧｲﾙか、objcopyで作ったSﾚｺｰﾄﾞを使います"
     "(loadconvのﾏﾆｭｱﾙ \"VR4300 PROGRAMS FROM GCC\")。",
     "WARNING : this is an ELF file for MIPS; for the VR4300 give the program as ECOFF or as objcopy's "
     "S-records (loadconv's manual: \"VR4300 PROGRAMS FROM GCC\")"},
    {"WARNING : SHのﾘﾄﾙ･ｴﾝﾃﾞｨｱﾝのELF型ﾌｧｲﾙです。ｺﾝﾊﾟｲﾙは -mb、ﾘﾝｸは -EB を付けて"
     "ﾋﾞｯｸｴﾝﾃﾞｨｱﾝにします。",
     "WARNING : this is a little-endian ELF file for SH; build it big-endian: compile with -mb and link "
     "with -EB"},
    {"WARNING : ﾘﾛｹｰﾀﾌﾞﾙ(.o)のELF型ﾌｧｲﾙです。先にﾘﾝｸして実行型ﾌｧｲﾙにします。",
     "WARNING : this is a relocatable ELF file (.o); link it first into an executable"},
    {"WARNING : %sのELF型ﾌｧｲﾙです。loadconvが読むのはSHのﾋﾞｯｸｴﾝﾃﾞｨｱﾝの実行型ﾌｧｲﾙ"
     "(ELF32型かcoff型)とMIPSのecoff型ﾌｧｲﾙです。",
     "WARNING : this is an ELF file for %s; loadconv reads big-endian SH executables (ELF32 or coff) and "
     "MIPS ecoff files"},
    {"WARNING : ﾏｼﾝ番号%uのELF型ﾌｧｲﾙです。loadconvが読むのはSHのﾋﾞｯｸｴﾝﾃﾞｨｱﾝの実行型ﾌｧｲﾙ"
     "(ELF32型かcoff型)とMIPSのecoff型ﾌｧｲﾙです。",
     "WARNING : this is an ELF file for machine number %u; loadconv reads big-endian SH executables (ELF32 "
     "or coff) and MIPS ecoff files"},

    // loadconv: reading a COFF or ECOFF file.
    {"ERROR : aoutﾍｯﾀﾞが読込めません。", "ERROR : cannot read the aout header"},
    {"## ecoff型ﾌｧｲﾙ MIPS ﾋﾞｯｸｴﾝﾃﾞｨｱﾝ\n", "## ecoff file MIPS big-endian\n"},
    {"## coff型ﾌｧｲﾙ SH ﾋﾞｯｸｴﾝﾃﾞｨｱﾝ\n", "## coff file SH big-endian\n"},
    {"ERROR : 指定ﾌｧｲﾙはこのﾌﾟﾛｸﾞﾗﾑでは扱えません。\n        aoutﾍｯﾀﾞ ﾏｼﾞｯｸ･ﾅﾝﾊﾞｰ = 0x%.4X",
     "ERROR : this program cannot handle the file given\n        aout header magic number = 0x%.4X"},
    {"ERROR : aoutｵﾌﾟｼｮﾅﾙ･ﾍｯﾀﾞが読込めません。", "ERROR : cannot read the aout optional header"},
    {"## ｾｸｼｮﾝ･ﾍｯﾀﾞの解析\n", "## Reading the section headers\n"},
    {"ERROR : ｾｸｼｮﾝ･ﾍｯﾀﾞが読込めません。", "ERROR : cannot read a section header"},
    {"ERROR : ｾｸｼｮﾝ名がﾊﾞｯﾌｧに入りきりません。", "ERROR : the section names do not fit in the buffer"},

    // loadconv: the S-record file, and what both passes print and end with.
    {"## Sﾚｺｰﾄﾞ･ﾌｧｲﾙの出力\n", "## Writing the S-record file\n"},
    {"ERROR : ﾌｧｲﾙ %s がﾗｲﾄでｵｰﾌﾟﾝできません。", "ERROR : cannot open file %s for writing"},
    {"0x%.8X～0x%.8X  0x%.8X[ﾊﾞｲﾄ]\n", "0x%.8X-0x%.8X  0x%.8X[bytes]\n"},
    {"ERROR : fseek失敗(3)", "ERROR : fseek failed (3)"},
    {"ERROR : ｾｸｼｮﾝ読込みに失敗(EOF,ERROR)しました。", "ERROR : cannot read a section (EOF,ERROR)"},
    {"ERROR : 出力ｴﾗｰ(ﾃﾞｨｽｸ･ｵｰﾊﾞﾌﾛｰ)", "ERROR : output error (disk full)"},
    // Standard error's message when standard output could not take the
    // run's text.
    {"ERROR : 出力ｴﾗｰ(ﾃﾞｨｽｸ･ｵｰﾊﾞﾌﾛｰ)\n", "ERROR : output error (disk full)\n"},

    // loadconv: the binary image.
    {"## ﾊﾞｲﾅﾘ･ﾌｧｲﾙの出力\n", "## Writing the binary file\n"},
    {"ERROR : ｱﾄﾞﾚｽが前に戻っています。", "ERROR : the address goes backwards"},
    {"ERROR : fseek失敗(4)", "ERROR : fseek failed (4)"},

    // Both programs: an output that would replace an input or the other
    // output is not opened.
    {"WARNING : 出力ﾌｧｲﾙ %s は入力ﾌｧｲﾙ %s と同じﾌｧｲﾙなので開きません。"
     "どのﾌｧｲﾙも上書きしていません。",
     "WARNING : output file %s is the input file %s, so it is not opened; no file was overwritten"},
    {"WARNING : 出力ﾌｧｲﾙ %s はもう一方の出力ﾌｧｲﾙ %s と同じﾌｧｲﾙなので開きません。"
     "どのﾌｧｲﾙも上書きしていません。",
     "WARNING : output file %s is the other output file %s, so it is not opened; no file was overwritten"},
    {"WARNING : 出力ﾌｧｲﾙ %s はこのﾌｫﾙﾀﾞでは書き終えた出力ﾌｧｲﾙ %s と同じﾌｧｲﾙ"
     "(大文字と小文字を区別しないﾌｫﾙﾀﾞなど)なので開きません。%s は上書きしていません。",
     "WARNING : output file %s is, in this folder, the output file %s just written (the folder does not "
     "tell upper from lower case, for one), so it is not opened; %s was not overwritten"},

    // Both programs: the set ROMKIT_CHARSET names is not used.
    {"WARNING : ROMKIT_CHARSET=%s はここでは知られていない文字ｾｯﾄです。この設定は無視します。",
     "WARNING : ROMKIT_CHARSET=%s names a character set not known here; the setting is ignored"},
    {"WARNING : ROMKIT_CHARSET=%s はASCIIの文字をASCIIと同じﾊﾞｲﾄで表さない文字ｾｯﾄ"
     "(UTF-16など)です。この設定は無視します。",
     "WARNING : ROMKIT_CHARSET=%s names a character set that keeps no ASCII (such as UTF-16); the setting "
     "is ignored"},

    // The S-record line writer, in both programs.
    {"ERROR : S%dﾚｺｰﾄﾞの出力はｻﾎﾟｰﾄしていません。\n", "ERROR : writing S%d records is not supported\n"},

    // flashpack: its banner and usage.
    {"flashpack : 疑似ROM化ｲﾒｰｼﾞ作成ﾌﾟﾛｸﾞﾗﾑ\n", "flashpack : builds pseudo-ROM images\n"},
    {"  形式 : flashpack <ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ> <ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑ>\n"
     "             <出力ｱﾄﾞﾚｽ> <出力ﾌｧｲﾙ0> [<出力ﾌｧｲﾙ1> | /3]\n"
     "    ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ : 疑似ROM化用ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ(bin型ﾌｧｲﾙ)。\n"
     "    ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑ : Ferrix-Tavro版が出力したSﾚｺｰﾄﾞのｵﾌﾞｼﾞｪｸﾄﾌｧｲﾙ。\n"
     "    出力ｱﾄﾞﾚｽ : 出力ﾌｧｲﾙの開始ｱﾄﾞﾚｽ(16進数で指定)。\n"
     "    出力ﾌｧｲﾙ0 : ROM書込み用Sﾚｺｰﾄﾞの出力ﾌｧｲﾙ。\n"
     "    出力ﾌｧｲﾙ1 : この出力ﾌｧｲﾙ1が指定された場合、出力ﾌｧｲﾙ0に偶数ｱﾄﾞﾚｽ、\n"
     "                出力ﾌｧｲﾙ1に奇数ｱﾄﾞﾚｽのｵﾌﾞｼﾞｪｸﾄが出力されます。\n"
     "    /3        : この/3ｵﾌﾟｼｮﾝを指定するとSH-3の256Kbit ROM一個使用時の\n"
     "                ROMｲﾒｰｼﾞを出力します。\n",
     "  Usage : flashpack <startup-module> <user-program>\n"
     "             <output-address> <output-file-0> [<output-file-1> | /3]\n"
     "    startup-module : the pseudo-ROM's startup module (a bin file).\n"
     "    user-program   : the program as S-records from the Ferrix-Tavro edition.\n"
     "    output-address : the output files' start address (in hexadecimal).\n"
     "    output-file-0  : the S-record file for the ROM writer.\n"
     "    output-file-1  : when output-file-1 is given, output-file-0 gets the even\n"
     "                     addresses and output-file-1 the odd addresses.\n"
     "    /3             : with this option, the ROM image for an SH-3 board\n"
     "                     with a single 256Kbit ROM.\n"},

    // flashpack: the command line.
    {"WARNING : 引数 %s をﾌｧｲﾙ名とします。flashpackのｵﾌﾟｼｮﾝは --help、--version と /3 だけです。",
     "WARNING : the argument %s is taken as a file name; flashpack's only options are --help, --version and /3"},
    {"ERROR : ｵﾌﾟｼｮﾝが正しくありません。\n", "ERROR : invalid option\n"},
    {"WARNING : ｵﾌﾟｼｮﾝ %s はありません。flashpackのｵﾌﾟｼｮﾝは /3 だけです。",
     "WARNING : there is no option %s; flashpack's only option is /3"},
    {"WARNING : 5番目の引数 %s を出力ﾌｧｲﾙ1の名前とします。SH-3のｵﾌﾟｼｮﾝは /3 です。",
     "WARNING : the fifth argument %s is taken as the name of output file 1; the SH-3 option is /3"},
    {"ERROR : 出力ｱﾄﾞﾚｽの指定が正しくありません。\n", "ERROR : invalid output address\n"},
    {"WARNING : 出力ｱﾄﾞﾚｽは 0x を付けずに16進数で書きます(0x8000 なら 8000)。",
     "WARNING : write the output address in hexadecimal without 0x (8000 for 0x8000)"},

    // flashpack: the startup module and the user program.
    {"ERROR : ﾌｧｲﾙ %s がありません。\n", "ERROR : file %s not found\n"},
    {"## ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙのｻｲｽﾞ : %u(0x%.X)ﾊﾞｲﾄ\n", "## Startup module size : %u(0x%.X) bytes\n"},
    {"WARNING : ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ %s は%lluﾊﾞｲﾄあり、先頭の1024ﾊﾞｲﾄだけを使います。",
     "WARNING : startup module %s is %llu bytes long; only its first 1024 bytes are used"},
    {"WARNING : ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ %s は1024ﾊﾞｲﾄより長く、先頭の1024ﾊﾞｲﾄだけを使います。",
     "WARNING : startup module %s is longer than 1024 bytes; only its first 1024 bytes are used"},
    {"WARNING : ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ %s は空です。ROMは1024ﾊﾞｲﾄの0xFFで始まります。",
     "WARNING : startup module %s is empty; the ROM starts with 1024 bytes of 0xFF"},
    {"WARNING : ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙ %s はELF型ﾌｧｲﾙです。その中身の生のﾊﾞｲﾄを渡します"
     "(objcopy -O binary)。",
     "WARNING : startup module %s is an ELF file; give its raw bytes (objcopy -O binary)"},

    // flashpack: reading the user program's records.
    {"ERROR : Sﾚｺｰﾄﾞ･ﾛｰﾄﾞ失敗(", "ERROR : S-record load failed ("},
    {"予期せぬEOF発生", "unexpected EOF"},
    {"予期せぬEOL発生", "unexpected EOL"},
    {"ﾚｺｰﾄﾞ中に16進数以外の文字あり", "a character that is no hexadecimal digit in a record"},
    {"S%cのﾚｺｰﾄﾞはｻﾎﾟｰﾄしていません", "S%c records are not supported"},
    // After the report: why the user program could not be read.
    {"WARNING : ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑ %s は実行型かﾊﾞｲﾅﾘのﾌｧｲﾙです。先にloadconvでSﾚｺｰﾄﾞに変換します。",
     "WARNING : user program %s is an executable or binary file; convert it with loadconv first"},
    {"WARNING : ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑ %s にはSﾚｺｰﾄﾞがありません。", "WARNING : user program %s holds no S-record"},
    {"WARNING : flashpackはS%cﾚｺｰﾄﾞを読みません。S3とS7のﾚｺｰﾄﾞで書きます"
     "(objcopy --srec-forceS3、srec_cat -address-length=4)。",
     "WARNING : flashpack does not read S%c records; write S3 and S7 records (objcopy --srec-forceS3, "
     "srec_cat -address-length=4)"},
    {"WARNING : S%cﾚｺｰﾄﾞはﾚｺｰﾄﾞ数です。出力しないでください(srec_cat -disable=data-count)。",
     "WARNING : an S%c record is a record count; leave it out (srec_cat -disable=data-count)"},
    {"WARNING : S%cﾚｺｰﾄﾞは予約された型です。flashpackが読むのはS0、S3、S7のﾚｺｰﾄﾞです。",
     "WARNING : S%c is a reserved record type; flashpack reads S0, S3 and S7 records"},

    // flashpack: placing the records in the ROM image.
    {"ERROR : ﾊﾞｲﾄ･ｶｳﾝﾄがｱﾝﾀﾞﾌﾛｰしました。\n", "ERROR : byte count underflow\n"},
    {"ERROR : ｱﾄﾞﾚｽが0xFFFFFFFFになっています。 \n", "ERROR : the address is 0xFFFFFFFF\n"},
    {"ERROR : S0ﾚｺｰﾄﾞのﾁｪｯｸｻﾑが正しくありません。\n", "ERROR : wrong checksum in an S0 record\n"},
    {"## S0ﾚｺｰﾄﾞの内容 : [%s]\n", "## S0 record contents : [%s]\n"},
    // The first S3 record's line: its start, then one of the four ends.
    {"## 最初のS3ﾚｺｰﾄﾞから", "## From the first S3 record: "},
    {"VR4300のｵﾌﾞｼﾞｪｸﾄであることを確認しました。\n", "an object for the VR4300\n"},
    {"SH3のｵﾌﾞｼﾞｪｸﾄであることを確認しました。\n", "an object for the SH3\n"},
    {"SH4のｵﾌﾞｼﾞｪｸﾄであることを確認しました。\n", "an object for the SH4\n"},
    {"ｵﾌﾞｼﾞｪｸﾄの先頭ｱﾄﾞﾚｽを0x%lXとします。\n", "the object starts at 0x%lX\n"},
    {"ERROR : SH-3専用のｵﾌﾟｼｮﾝ/3が指定されています。", "ERROR : the option /3 is for the SH-3 only"},
    // The address line "        ADR=0x%.8lX\n" follows on the same line.
    {"ERROR : 最初のS3ﾚｺｰﾄﾞが先頭のﾒﾓﾘ･ｱﾄﾞﾚｽではありません。",
     "ERROR : the first S3 record is not at the lowest memory address"},
    {"ERROR : ｻｲｽﾞが%dKﾊﾞｲﾄを超えています。\n", "ERROR : the size exceeds %dK bytes\n"},
    {"ERROR : ｱﾄﾞﾚｽが大きすぎます。\n", "ERROR : the address is too large\n"},
    {"ERROR : S3ﾚｺｰﾄﾞのﾁｪｯｸｻﾑが正しくありません。\n", "ERROR : wrong checksum in an S3 record\n"},
    {"ERROR : S7ﾚｺｰﾄﾞのﾊﾞｲﾄ･ｶｳﾝﾄが正しくありません。\n", "ERROR : wrong byte count in the S7 record\n"},
    {"ERROR : S7ﾚｺｰﾄﾞのﾁｪｯｸｻﾑが正しくありません。\n", "ERROR : wrong checksum in the S7 record\n"},
    {"## ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑ : S3ﾚｺｰﾄﾞなし\n", "## User program : no S3 records\n"},
    {"## ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑ : 0x%.8lX～0x%.8lX, ｻｲｽﾞ=%lu(0x%.8lX)\n",
     "## User program : 0x%.8lX-0x%.8lX, size=%lu(0x%.8lX)\n"},
    {"   開始ｱﾄﾞﾚｽ   : 0x%.8lX\n", "   Start address : 0x%.8lX\n"},
    {"WARNING : S7ﾚｺｰﾄﾞの開始ｱﾄﾞﾚｽ 0x%.8lX が最初のS3ﾚｺｰﾄﾞのｱﾄﾞﾚｽ 0x%.8lX ではありません。"
     "ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙはﾌﾟﾛｸﾞﾗﾑをその先頭ｱﾄﾞﾚｽから始めます。",
     "WARNING : the S7 start address 0x%.8lX is not the first S3 record's address 0x%.8lX; "
     "the startup module starts the program at its first address"},
    {"WARNING : ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑにS3ﾚｺｰﾄﾞがありません。ROMはｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙだけです。",
     "WARNING : the user program has no S3 record; the ROM holds the startup module alone"},

    // flashpack: writing the ROM files.
    {"## SH-3用 256Kbit ROM一個のROMｲﾒｰｼﾞの出力\n", "## Writing the ROM image for one SH-3 256Kbit ROM\n"},
    {"## ROMの出力開始ｱﾄﾞﾚｽ : %.8lX\n", "## ROM output start address : %.8lX\n"},
    {"## 偶数ROMの出力開始ｱﾄﾞﾚｽ : %.8lX\n", "## Even ROM output start address : %.8lX\n"},
    {"## 奇数ROMの出力開始ｱﾄﾞﾚｽ : %.8lX\n", "## Odd ROM output start address : %.8lX\n"},
    {"ERROR : ﾌｧｲﾙ %s がﾗｲﾄでｵｰﾌﾟﾝできません。\n", "ERROR : cannot open file %s for writing\n"},
    {"ERROR : ﾗｲﾄ･ｴﾗｰ発生(ﾃﾞｨｽｸ･ｵｰﾊﾞﾌﾛｰ等)\n", "ERROR : write error (disk full or the like)\n"},
    {"      　　　最終ｱﾄﾞﾚｽ : %.8lX, ｻｲｽﾞ=%lu(%.8lX)\n", "            Last address : %.8lX, size=%lu(%.8lX)\n"},
};

const std::size_t MESSAGE_CATALOG_SIZE = sizeof MESSAGE_CATALOG / sizeof MESSAGE_CATALOG[0];

const char* english_for(const char* japanese)
{
    // Built on the first English message of a run; a Japanese run never
    // builds it.
    static const std::unordered_map<std::string_view, const char*> by_japanese = [] {
        std::unordered_map<std::string_view, const char*> map;
        for (const CatalogEntry& entry : MESSAGE_CATALOG) map.emplace(entry.japanese, entry.english);
        return map;
    }();
    const auto found = by_japanese.find(japanese);
    return found == by_japanese.end() ? japanese : found->second;
}
