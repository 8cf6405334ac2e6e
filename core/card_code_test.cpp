#include "core/card_code.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace pivdor {
namespace {

bool IsCode(std::string_view text) {
  for (std::string_view code : CardCodeTable) {
    if (code == text) return true;
  }
  return false;
}

// Safe anywhere in a profile value: printable, not trimmed, not taken for a
// comment, a quote, a section or the key's end; no digit, so that no part of
// the plain number can show.
bool IsSafeSymbol(char c) {
  if (c <= ' ' || c > '~') return false;
  if (c >= '0' && c <= '9') return false;
  return std::string_view("=;#\"'[]\\").find(c) == std::string_view::npos;
}

TEST(CardCode, TableCodesAreDistinctSafeAndNeverReadAcrossAJoin) {
  std::set<std::string_view> distinct(CardCodeTable.begin(), CardCodeTable.end());
  EXPECT_EQ(distinct.size(), CardCodeTable.size());
  for (std::string_view code : CardCodeTable) {
    ASSERT_EQ(code.size(), 3u);
    for (char c : code) EXPECT_TRUE(IsSafeSymbol(c)) << code;
  }
  for (std::string_view first : CardCodeTable) {
    for (std::string_view second : CardCodeTable) {
      std::string joined = std::string(first) + std::string(second);
      for (size_t offset : {1u, 2u}) {
        EXPECT_FALSE(IsCode(joined.substr(offset, 3))) << joined << " at " << offset;
      }
    }
  }
}

TEST(CardCode, FillerIsSafeAndHoldsNoCodeEvenAtItsEdges) {
  ASSERT_EQ(CardFiller.size(), 32u);
  for (char c : CardFiller) EXPECT_TRUE(IsSafeSymbol(c)) << c;
  // Every code before and after the filler: only the two codes themselves may
  // be read anywhere in the joined text.
  for (std::string_view before : CardCodeTable) {
    for (std::string_view after : CardCodeTable) {
      std::string joined = std::string(before) + std::string(CardFiller) + std::string(after);
      for (size_t offset = 1; offset + 3 < joined.size(); ++offset) {
        EXPECT_FALSE(IsCode(joined.substr(offset, 3))) << joined << " at " << offset;
      }
    }
  }
}

// Reads a stored form the lenient way: drop the filler, then take every
// position from the end whose three symbols are a code. The table is sound
// exactly when this gives the same digits as the strict decoder.
std::string ReadEveryPosition(std::string_view stored) {
  std::string coded = std::string(stored.substr(0, 6)) + std::string(stored.substr(38));
  std::string plain;
  for (size_t pos = coded.size(); pos-- > 0;) {
    std::string_view group = std::string_view(coded).substr(pos, 3);
    for (size_t digit = 0; digit < CardCodeTable.size(); ++digit) {
      if (CardCodeTable[digit] == group) plain += static_cast<char>('0' + digit);
    }
  }
  return plain;
}

TEST(CardCode, RoundTripsAndHidesTheDigits) {
  std::mt19937 random(20261222);
  std::vector<std::string> numbers = {
      "12", "00", "99", "4445556666", "0123456789", "9876543210", "55555555555555555555"};
  for (int i = 0; i < 200; ++i) {
    std::string number(2 + random() % 30, '0');
    for (char& c : number) c = static_cast<char>('0' + random() % 10);
    numbers.push_back(number);
  }
  for (const std::string& number : numbers) {
    SCOPED_TRACE(number);
    std::string stored = EncodeCard(number);
    EXPECT_EQ(stored.size(), 32 + 3 * number.size());
    EXPECT_EQ(stored.find_first_of("0123456789"), std::string::npos) << stored;
    EXPECT_EQ(DecodeCard(stored), number);
    EXPECT_EQ(ReadEveryPosition(stored), number);
  }
}

TEST(CardCode, EncodesOnlyTheDigits) {
  EXPECT_EQ(EncodeCard("4445-556 666"), EncodeCard("4445556666"));
  EXPECT_EQ(EncodeCard(""), "");
  EXPECT_EQ(EncodeCard("card"), "");
}

TEST(CardCode, SettingsRoundTripThroughTheStoredForm) {
  Settings saved;
  saved.CardNumber = "4445556666";
  EncodeCardNumber(saved);
  EXPECT_EQ(saved.CreditCardNumber.size(), 62u);
  EXPECT_EQ(saved.CreditCardNumber.find("4445556666"), std::string::npos);

  Settings loaded;
  loaded.CreditCardNumber = saved.CreditCardNumber;
  DecodeCardNumber(loaded);
  EXPECT_EQ(loaded.CardNumber, "4445556666");
}

TEST(CardCode, MalformedStoredFormsLeaveTheCardNumberAsItWas) {
  const std::string good = EncodeCard("4445556666");
  auto with = [&](size_t pos, char c) {
    std::string s = good;
    s[pos] = c;
    return s;
  };
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "empty"},
      {good.substr(0, 37), "shorter than head and filler"},
      {good.substr(0, 38) + good.substr(39), "a symbol missing from the tail"},
      {good + "K", "a symbol too many"},
      {with(10, '!'), "filler changed"},
      {with(1, 'Q'), "unknown code in the head"},
      {with(good.size() - 1, 'Q'), "unknown code in the tail"},
      {good.substr(0, 6) + good.substr(7, 32) + good.substr(38), "filler shifted by one"},
      {std::string(62, 'K'), "no filler at all"},
      {"4445556666", "the plain number itself"},
      // Every code read from the end is whole until one symbol is left over.
      {"K" + good.substr(0, 5) + std::string(CardFiller) + good.substr(5, 1) + good.substr(38),
       "a stray symbol in front"},
  };
  for (const auto& [stored, what] : cases) {
    SCOPED_TRACE(what);
    EXPECT_EQ(DecodeCard(stored), std::nullopt);
    Settings settings;
    settings.CardNumber = "123";
    settings.CreditCardNumber = stored;
    DecodeCardNumber(settings);
    EXPECT_EQ(settings.CardNumber, "123");
  }
}

TEST(CardCode, TwoDigitsAreTheShortestNumberThatDecodes) {
  EXPECT_EQ(EncodeCard("12").size(), 38u);
  EXPECT_EQ(DecodeCard(EncodeCard("12")), "12");
  EXPECT_EQ(EncodeCard("7").size(), 35u);
  EXPECT_EQ(DecodeCard(EncodeCard("7")), std::nullopt);
}

}  // namespace
}  // namespace pivdor
