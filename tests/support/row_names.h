// Names for the rows of a test table. Each row type has a PrintTo that
// prints its short description; gtest shows that after "GetParam() =" in
// its reports, and the same description, with every character other than a
// letter or a digit made '_', names the row's test:
//
//     void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }
//     INSTANTIATE_TEST_SUITE_P(Runs, Loadconv, testing::ValuesIn(cases()), RowName());
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// A description made into a test name.
std::string test_name_of(std::string_view description);

struct RowName {
    template <class Row>
    std::string operator()(const testing::TestParamInfo<Row>& info) const
    {
        return test_name_of(testing::PrintToString(info.param));
    }
};
