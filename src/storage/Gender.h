/*
 * Pairs each gender with its text code by specialising the StoredCodes table.
 */
#pragma once

#include "storage/StoredCodes.h"

enum class Gender { Male, Female };

template <>
struct StoredCodes<Gender> {
    static constexpr std::pair<Gender, const char*> table[] = {
        {Gender::Male, "male"},
        {Gender::Female, "female"},
    };
};
