// The decimal digits of a number, written forward straight into a text, two
// at a time from a table of the hundred pairs: a log line's time stamp, and
// the counts and IDs of the detector's texts. A report's counts run to
// millions: a 7-digit count takes one division by 10 000 and three pairs
// (its halves split by multiplication), instead of seven divisions by 10
// into a scratch copy. No count of the digits is made first: the number's
// range picks its form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace decimal_digits {

// "00" to "99", each pair at twice its value.
inline constexpr char PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
static_assert(sizeof(PAIRS) == 201);

// The two digits of a number below 100.
inline void Put_Pair(char* at, uint32_t pair) { std::memcpy(at, PAIRS + 2 * pair, 2); }

// number / 100 for a number below 10 000, by a multiplication and a shift
// (exact up to 43 698), where the division of an unknown number would need
// the 64-bit product.
inline uint32_t Hundreds_Of(uint32_t number) { return (number * 5243) >> 19; }

// The four digits of a number below 10 000, leading zeros included.
inline void Put_Four(char* at, uint32_t number) {
  const uint32_t hundreds = Hundreds_Of(number);
  Put_Pair(at, hundreds);
  Put_Pair(at + 2, number - hundreds * 100);
}

// The digits of a number below 10 000 (1 to 4 of them); gives their end.
inline char* Put_Up_To_Four(char* at, uint32_t number) {
  if (number < 100) {
    if (number < 10) {
      *at = static_cast<char>('0' + number);
      return at + 1;
    }
    Put_Pair(at, number);
    return at + 2;
  }
  const uint32_t hundreds = Hundreds_Of(number);
  if (hundreds < 10) {
    *at++ = static_cast<char>('0' + hundreds);
  } else {
    Put_Pair(at, hundreds);
    at += 2;
  }
  Put_Pair(at, number - hundreds * 100);
  return at + 2;
}

}  // namespace decimal_digits

// Writes the digits of the number (1 to 10 of them); gives their end.
// Inlined where a number is appended: a call with its saved registers would
// cost about as much as the digits themselves.
inline __attribute__((always_inline)) char* Put_Decimal_Digits(char* at, uint32_t number) {
  using namespace decimal_digits;
  if (number < 10000) return Put_Up_To_Four(at, number);
  // The last four digits, and the leading ones before them.
  const uint32_t leading = number / 10000;
  const uint32_t last = number - leading * 10000;
  if (leading < 10000) {
    at = Put_Up_To_Four(at, leading);
  } else {
    const uint32_t first = leading / 10000;
    at = Put_Up_To_Four(at, first);
    Put_Four(at, leading - first * 10000);
    at += 4;
  }
  Put_Four(at, last);
  return at + 4;
}

// The longest int's text: "-2147483648".
constexpr size_t LONGEST_DECIMAL_INT = 11;

// Writes an int's decimal text, '-' first where it is negative; gives the
// end. The magnitude is unsigned, so that the lowest int has one too.
inline __attribute__((always_inline)) char* Put_Decimal_Int(char* at, int32_t number) {
  uint32_t magnitude = static_cast<uint32_t>(number);
  if (number < 0) {
    *at++ = '-';
    magnitude = 0u - magnitude;
  }
  return Put_Decimal_Digits(at, magnitude);
}
