#include "console/language.h"

#include <cstdlib>
#include <string_view>

namespace {

bool is_set(const char* value) { return value != nullptr && value[0] != '\0'; }

// The language a locale name or a LANGUAGE entry names: its letters before
// the territory, codeset or modifier. "japanese" is the C library's alias
// for a Japanese locale (LANG=japanese, japanese.euc).
std::optional<Language> language_named(std::string_view name)
{
    const std::string_view letters = name.substr(0, name.find_first_of("_.@"));
    if (letters == "ja" || letters == "japanese") return Language::JAPANESE;
    if (letters == "en" || letters == "english") return Language::ENGLISH;
    return std::nullopt;
}

// The first entry of a LANGUAGE list that names a language the programs
// speak. Entries for other languages are passed over, as the C library
// passes over a language it has no messages in (LANGUAGE=fr:ja is Japanese).
std::optional<Language> first_spoken_entry(std::string_view list)
{
    while (!list.empty()) {
        const std::size_t end = list.find(':');
        const std::optional<Language> named = language_named(list.substr(0, end));
        if (named) return named;
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Language> language_of_locale(const char* lc_all, const char* lc_messages, const char* lang,
                                           const char* language_list)
{
    const char* locale = is_set(lc_all) ? lc_all : is_set(lc_messages) ? lc_messages : is_set(lang) ? lang : nullptr;
    if (locale == nullptr) return std::nullopt;
    const std::string_view name(locale);
    // The plain C locale reads no LANGUAGE; C.UTF-8 and every other does.
    if (name != "C" && name != "POSIX" && is_set(language_list)) {
        if (const std::optional<Language> listed = first_spoken_entry(language_list)) return listed;
    }
    return language_named(name).value_or(Language::ENGLISH);
}

Language messages_language(bool kit_bytes)
{
    if (kit_bytes) return Language::JAPANESE;
    const std::optional<Language> chosen = language_of_locale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                                              std::getenv("LANG"), std::getenv("LANGUAGE"));
    return chosen ? *chosen : host_language();
}
