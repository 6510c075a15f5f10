// The inputs the fuzzers kept, as the tests replay them. Needs CORPUS_DIR
// and REPLAY_ONLY_DIR defined.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// Every kept input of one kind: the corpus the fuzzer works from, and the
// inputs longer than its length cap, kept only to be replayed (a kind may
// have none). Hidden files are no inputs. Sorted, so that runs go in the
// same order everywhere.
inline std::vector<std::string> kept_inputs(const std::string& kind)
{
    std::vector<std::string> files;
    for (const char* top : {CORPUS_DIR, REPLAY_ONLY_DIR}) {
        const std::filesystem::path folder = std::filesystem::path(top) / kind;
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& item : std::filesystem::directory_iterator(folder)) {
            if (item.is_regular_file() && item.path().filename().string()[0] != '.') files.push_back(item.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A kept input's name in messages: its folder of kept inputs, its kind and
// its own name.
inline std::string kept_input_label(const std::string& file)
{
    const std::filesystem::path path(file);
    return (path.parent_path().parent_path().filename() / path.parent_path().filename() / path.filename()).string();
}
