#pragma once
#include <cstdint>

// Where the big banner is asked to go.
enum class BigBannerPosition : int32_t { Left = 0, Right = 1, bottomRight = 2, bottomLeft = 3 };
