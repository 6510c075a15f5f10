#include "console/language.h"

#include <cstdlib>
#include <string_view>

namespace {

bool is_set(const char* value) { return value != nullptr && value[0] != '\0'; }

bool is_c_locale(std::string_view name) { return name == "C" || name == "POSIX" || name.starts_with("C."); }

// The language of a locale name or of a LANGUAGE entry: its letters before
// the territory, codeset, modifier or the next entry.
Language language_named(std::string_view name)
{
    return name.substr(0, name.find_first_of("_.@:")) == "ja" ? Language::JAPANESE : Language::ENGLISH;
}

}  // namespace

std::optional<Language> language_of_locale(const char* lc_all, const char* lc_messages, const char* lang,
                                           const char* language_list)
{
    const char* locale = is_set(lc_all) ? lc_all : is_set(lc_messages) ? lc_messages : is_set(lang) ? lang : nullptr;
    if (locale == nullptr) return std::nullopt;
    if (is_c_locale(locale)) return Language::JAPANESE;
    if (is_set(language_list)) {
        // The first entry that names something; an empty one (":en") is
        // passed over.
        std::string_view list(language_list);
        while (!list.empty() && list.front() == ':') list.remove_prefix(1);
        if (!list.empty()) return language_named(list);
    }
    return language_named(locale);
}

Language messages_language(bool kit_bytes)
{
    if (kit_bytes) return Language::JAPANESE;
    const std::optional<Language> chosen = language_of_locale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                                              std::getenv("LANG"), std::getenv("LANGUAGE"));
    return chosen ? *chosen : host_language();
}
