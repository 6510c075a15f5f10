/*
 * Each byte that is not an ASCII letter or digit becomes '_', one for one: "S0 only" gives
 * "S0_only".
 */
#include "row_names.h"

#include <cctype>

std::string test_name_of(std::string_view description)
{
    std::string name;
    for (char c : description) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}
