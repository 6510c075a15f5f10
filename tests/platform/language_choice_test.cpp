// The rule that chooses the messages' language from the locale variables.
#include "console/language.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "row_names.h"

namespace {

// One row of the locale table: each char pointer stands for one environment variable, with nullptr
// as unset, and they are passed to language_of_locale in the order LC_ALL, LC_MESSAGES, LANG,
// LANGUAGE.
struct ChoiceCase {
    std::string what;
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    // LANGUAGE is a colon-separated list: the first ja or en entry wins, other languages and empty
    // entries are passed over, and the list is ignored under C or POSIX but read under C.UTF-8.
    const char* language_list;
    std::optional<Language> chosen;  // nothing: the host decides
};

// gtest finds this PrintTo for the parameter type, so a failing row is reported by its label
// rather than as its raw fields.
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.what; }

class LanguageChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, FollowsTheLocaleVariables)
{
    const ChoiceCase& c = GetParam();
    // Comparing optionals means a nullopt row passes only when no language is returned, as in
    // "only empty values", where LANGUAGE's "en" alone does not choose English.
    EXPECT_EQ(language_of_locale(c.lc_all, c.lc_messages, c.lang, c.language_list), c.chosen);
}

constexpr auto JA = Language::JAPANESE;
constexpr auto EN = Language::ENGLISH;

// The locale is taken from LC_ALL, then LC_MESSAGES, then LANG, and an empty value counts as
// unset. A name is Japanese when its language part is exactly ja or the alias japanese, so
// "ja@cjknarrow" gives Japanese but "jav_ID.UTF-8" and French give English.
INSTANTIATE_TEST_SUITE_P(
    Rows, LanguageChoice,
    testing::Values(
        ChoiceCase{"nothing set", nullptr, nullptr, nullptr, nullptr, std::nullopt},
        ChoiceCase{"only empty values", "", "", "", "en", std::nullopt},
        ChoiceCase{"LANG in English", nullptr, nullptr, "en_US.UTF-8", nullptr, EN},
        ChoiceCase{"LANG in Japanese", nullptr, nullptr, "ja_JP.UTF-8", nullptr, JA},
        ChoiceCase{"French", nullptr, nullptr, "fr_FR.UTF-8", nullptr, EN},
        ChoiceCase{"a language alone", nullptr, nullptr, "ja", nullptr, JA},
        ChoiceCase{"a modifier", nullptr, nullptr, "ja@cjknarrow", nullptr, JA},
        ChoiceCase{"a language only starting with ja", nullptr, nullptr, "jav_ID.UTF-8", nullptr, EN},
        ChoiceCase{"LC_ALL before LC_MESSAGES", "en_US.UTF-8", "ja_JP.UTF-8", nullptr, nullptr, EN},
        ChoiceCase{"LC_MESSAGES before LANG", nullptr, "ja_JP.UTF-8", "en_US.UTF-8", nullptr, JA},
        ChoiceCase{"an empty LC_ALL counts as unset", "", "en_GB.UTF-8", "ja_JP.UTF-8", nullptr, EN},
        ChoiceCase{"C speaks English and ignores LANGUAGE", "C", nullptr, nullptr, "ja", EN},
        ChoiceCase{"POSIX speaks English and ignores LANGUAGE", nullptr, nullptr, "POSIX", "ja", EN},
        ChoiceCase{"C.UTF-8 alone speaks English", nullptr, nullptr, "C.UTF-8", nullptr, EN},
        ChoiceCase{"C.UTF-8 reads LANGUAGE", nullptr, "C.UTF-8", "en_US.UTF-8", "ja", JA},
        ChoiceCase{"the alias japanese", nullptr, nullptr, "japanese", nullptr, JA},
        ChoiceCase{"the alias japanese with a codeset", nullptr, nullptr, "japanese.euc", nullptr, JA},
        ChoiceCase{"LANGUAGE's first entry: ja", nullptr, nullptr, "en_US.UTF-8", "ja:en", JA},
        ChoiceCase{"LANGUAGE's first entry: en", nullptr, nullptr, "ja_JP.UTF-8", "en_GB:ja", EN},
        ChoiceCase{"an entry for another language passed over", nullptr, nullptr, "en_US.UTF-8", "fr:ja", JA},
        ChoiceCase{"only other languages: the locale decides", nullptr, nullptr, "ja_JP.UTF-8", "fr:de_DE", JA},
        ChoiceCase{"an empty first entry passed over", nullptr, nullptr, "en_US.UTF-8", ":ja", JA},
        ChoiceCase{"an empty LANGUAGE leaves the locale", nullptr, nullptr, "ja_JP.UTF-8", "", JA}),
    RowName());

}  // namespace
