/*
 * Checks the dial rules row by row: each row gives a request text, the expected dial string and
 * the expected log number. Check starts from the Home settings, lets the row's tweak change them
 * and composes with the dial command enabled. CardPauseCommas and the disabled command are tested
 * directly. A last test feeds random texts and settings through the same call and checks what must
 * hold whatever the input.
 */
#include "core/dial_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace pivdor {
namespace {

// Own area 305, prefix 1, carrier 10123, no access code, every option off.
Settings Home() {
  Settings s;
  s.AreaCode = "305";
  s.LongDistancePrefix = "1";
  s.LongDistanceCarrier = "10123";
  return s;
}

// A row may stop after the log number: the mode then is one that no rule singles out, and the
// tweak does nothing. The empty lambda is needed because calling an empty std::function throws. A
// log of nullopt means that the previous number stands.
struct Case {
  std::string input;
  std::string dial;
  std::optional<std::string> log;
  CallMode mode = CallMode::ProductTitle;
  std::function<void(Settings&)> tweak = [](Settings&) {};
};

void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Fresh settings for each row, so that a tweak cannot leak into the next one.
    Settings settings = Home();
    c.tweak(settings);
    SCOPED_TRACE("input \"" + c.input + "\" mode " + std::string(CallModeCaption(c.mode)));
    std::optional<ComposedDial> out =
        ComposeDialString(c.input, c.mode, settings, DialCommand::Enabled);
    // Fatal, since the lines below dereference the result. It returns from Check, so the remaining
    // rows of that call are skipped.
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->dial_num, c.dial);
    EXPECT_EQ(out->log_number, c.log);
  }
}

// Returns a setter that serves as a row's tweak or can be called at once inside another tweak. It
// captures by value because it outlives the parameters.
auto Card(std::string number, std::string pause) {
  return [=](Settings& s) {
    s.CardNumber = number;
    s.CreditCardPause = pause;
  };
}

// The rules run in a fixed order: drop one leading 1, require seven characters, drop the own area
// code, then choose by length. So 305-1234 passes the length check as seven, shrinks to 1234, is
// no longer local and gets the prefix: 11234.
TEST(ComposeDialString, AsIsAndLongDistance) {
  Check({
      {"(305) 555-1234", "5551234", "3055551234"},
      {"1-212-555-1234", "12125551234", "12125551234"},
      {"212 555 1234", "12125551234", "2125551234"},
      {"1-555-1234", "5551234", "15551234"},
      // Only one leading 1 goes.
      {"11234567", "1234567", "11234567"},
      {"555-1234", "5551234", "5551234", CallMode::KeyPad},
      // Seven digits that start with the own area code lose it and go long distance.
      {"305-1234", "11234", "3051234"},
      // Dropping the own area code compares its first three characters, the long-distance
      // test the whole setting.
      {"305 305 12345", "30512345", "30530512345"},
      {"305 305 12345", "130512345", "30530512345", CallMode::ProductTitle,
       [](Settings& s) { s.AreaCode = "3059"; }},
      {"305 555 1234", "5551234", "3055551234", CallMode::ProductTitle,
       [](Settings& s) { s.AreaCode = "3059"; }},
      {"305 555 1234", "13055551234", "3055551234", CallMode::ProductTitle,
       [](Settings& s) { s.AreaCode = "30"; }},
      {"212 555 1234", "12125551234", "2125551234", CallMode::ProductTitle,
       [](Settings& s) { s.AreaCode = ""; }},
      {"212 555 1234", "2125551234", "2125551234", CallMode::ProductTitle,
       [](Settings& s) { s.LongDistancePrefix = ""; }},
      // Card codes divert long distance only; a local number stays as it is.
      {"555-1234", "5551234", "5551234", CallMode::ProductTitle,
       [](Settings& s) { s.UseCardCodes = true; }},
  });
}

TEST(ComposeDialString, CleansTheText) {
  // In the first row "*" becomes a comma and counts as a character: ",675551234" has ten, does not
  // start with 305 and so gets the prefix. The last row's literal is split because a hex escape
  // would swallow the digits after it; its non-ASCII bytes are dropped one by one.
  Check({
      {"*67 555 1234", "1,675551234", ",675551234"},
      {"1 (212) 555-1234 ext.#9!", "12125551234#9!", "12125551234#9!"},
      // "+" is the own-area code, not the international one.
      {"tel: +1.212.555.1234", "130512125551234", "+12125551234"},
      {"2125551234\r\n", "12125551234", "2125551234"},
      {"\xA0"
       "212\xE2\x80\x93"
       "555 1234",
       "12125551234", "2125551234"},
  });
}

// The length is taken after the leading 1 is gone, so the seven digits of 1555123 count as six. A
// refused request still has a log number, empty rather than nullopt when nothing was left. Feeding
// "NV" back in is refused again, as both letters are dropped.
TEST(ComposeDialString, TooShortIsRejected) {
  Check({
      {"555-12", "NV", "55512"},
      {"555-123", "NV", "555123"},
      {"1555123", "NV", "1555123"},
      {"", "NV", ""},
      {"NV", "NV", ""},
      {"operator", "NV", ""},
      // Letters are dropped, not turned into digits.
      {"1-800-FLOWERS", "NV", "1800"},
      // No access code on a rejected number.
      {"555", "NV", "555", CallMode::ProductTitle, [](Settings& s) { s.OutsideAccessCode = "9"; }},
  });
}

TEST(ComposeDialString, TooLongIsRejected) {
  const std::string forty(40, '5');
  // The access code and the carrier make 300 characters and the number adds 7, so the 250 limit is
  // passed although the request itself is short.
  const auto longParts = [](Settings& s) {
    s.OutsideAccessCode = std::string(150, '9');
    s.LongDistanceCarrier = std::string(150, '7');
  };
  // The limit of 40 applies to the cleaned request, not to the result: forty digits still get
  // their prefix and go out as 41.
  Check({
      {forty, "1" + forty, forty},
      // Blanks, dashes and letters do not count.
      {"Call " + forty + " - now", "1" + forty, forty},
      {forty + "5", "NV", forty + "5"},
      {std::string(131071, '5'), "NV", std::string(131071, '5')},
      // The longest real card call is far inside the limit of the dial string.
      {"^5551234", "9,101235551234" + std::string(PauseCommas) + "4445556666", "^5551234",
       CallMode::ProductTitle,
       [](Settings& s) {
         s.OutsideAccessCode = "9";
         s.PauseOption = true;
         // A pause of 30 gives the full 15 commas. The dial string is then 2 + 5 + 7 + 15 + 10 =
         // 39 characters long.
         Card("4445556666", "30")(s);
       }},
      // A dial string past 250 characters, from hand-edited settings.
      {"^5551234", "NV", "^5551234", CallMode::ProductTitle, longParts},
  });
}

// The leading 1 is removed before 800 is looked for, so both spellings give the same result, and
// the 1 comes back only with the prefix option. Seven digits are recognised as local before the
// 800 test, which is why 800-1234 gets no prefix even with the option on.
TEST(ComposeDialString, EightHundredNumbers) {
  auto prefix = [](Settings& s) { s.UsePrefixOn800 = true; };
  Check({
      {"800 555 1234", "8005551234", "8005551234"},
      {"1-800-555-1234", "8005551234", "18005551234"},
      {"800 555 1234", "18005551234", "8005551234", CallMode::ProductTitle, prefix},
      {"1-800-555-1234", "18005551234", "18005551234", CallMode::ProductTitle, prefix},
      // The 800 rule comes before the card call.
      {"800 555 1234", "8005551234", "8005551234", CallMode::CCard, Card("4445556666", "6")},
      // Seven digits starting with 800 are a local number.
      {"800-1234", "8001234", "8001234", CallMode::ProductTitle, prefix},
  });
}

// A code is replaced by its settings and the rest is passed on unchecked: "+" alone gives prefix
// and area, 1305. Further codes stay in the text as plain characters, so "5+551234" counts eight
// and goes long distance. With empty settings the code simply disappears.
TEST(ComposeDialString, PrefixCodes) {
  Check({
      {"+5551234", "13055551234", "+5551234"},
      {"%2125551234", "12125551234", "%2125551234"},
      {"@5551234", "3055551234", "@5551234"},
      {"^5551234", "101235551234", "^5551234"},
      // Short numbers pass with a prefix code.
      {"+12", "130512", "+12"},
      {"+", "1305", "+"},
      // Blanks before the code are cleaned away first.
      {" +5551234", "13055551234", "+5551234"},
      // Only the first character is a code.
      {"@+5551234", "305+5551234", "@+5551234"},
      {"5+551234", "15+551234", "5+551234"},
      {"+5551234", "5551234", "+5551234", CallMode::ProductTitle,
       [](Settings& s) { s = Settings(); }},
  });
}

TEST(ComposeDialString, CarrierCodeTakesTheCardPartInEveryMode) {
  // The carrier code returns before the mode is looked at, so the same rows must hold in each of
  // the four modes.
  for (CallMode mode :
       {CallMode::ProductTitle, CallMode::KeyPad, CallMode::Local, CallMode::CCard}) {
    Check({
        {"^5551234", "101235551234,,,4445556666", "^5551234", mode, Card("4445556666", "6")},
        {"^5551234", "101235551234", "^5551234", mode, Card("", "6")},
    });
  }
}

TEST(ComposeDialString, LocalExchangeOptions) {
  // The inner lambda copies n, as the parameter is gone by the time Check calls it.
  auto option = [](int n) { return [n](Settings& s) { s.LocalOption = n; }; };
  // With the area code typed in, 3055551234 is first cut to seven digits, and option 2 then puts
  // prefix and area back. Under KeyPad the same option has no effect, as it belongs to Local mode.
  Check({
      {"555-1234", "13055551234", "5551234", CallMode::Local, option(2)},
      {"555-1234", "3055551234", "5551234", CallMode::Local, option(1)},
      {"555-1234", "15551234", "5551234", CallMode::Local, option(0)},
      {"555-1234", "5551234", "5551234", CallMode::Local, option(kNoChoice)},
      {"(305) 555-1234", "13055551234", "3055551234", CallMode::Local, option(2)},
      // The options apply to seven digits only.
      {"212 555 1234", "12125551234", "2125551234", CallMode::Local, option(1)},
      {"555-1234", "5551234", "5551234", CallMode::KeyPad, option(2)},
  });
}

TEST(ComposeDialString, CallingCardCalls) {
  const std::string commas15(15, ',');
  // Turns on card codes by setting instead of by mode, which reaches the card rule for
  // long-distance numbers only.
  auto codes = [](Settings& s) {
    s.UseCardCodes = true;
    s.CardNumber = "4445556666";
    s.CreditCardPause = "6";
  };
  // Half the pause is rounded to the even neighbour: 5 gives 2.5 and two commas, 7 gives 3.5 and
  // four. A pause of 40 would give 20 and is cut to 15. A pause of -4 or an empty card number
  // leaves out commas and card, but the carrier still goes in front.
  Check({
      {"555-1234", "101233055551234,,,4445556666", "5551234", CallMode::CCard,
       Card("4445556666", "6")},
      {"555-1234", "101233055551234,,4445556666", "5551234", CallMode::CCard,
       Card("4445556666", "5")},
      {"555-1234", "101233055551234,,,,4445556666", "5551234", CallMode::CCard,
       Card("4445556666", "7")},
      {"555-1234", "101233055551234" + commas15 + "4445556666", "5551234", CallMode::CCard,
       Card("4445556666", "40")},
      {"555-1234", "101233055551234", "5551234", CallMode::CCard, Card("4445556666", "-4")},
      {"555-1234", "101233055551234", "5551234", CallMode::CCard, Card("", "6")},
      {"212 555 1234", "101232125551234,,,4445556666", "2125551234", CallMode::ProductTitle, codes},
      {"212 555 1234", "101232125551234", "2125551234", CallMode::ProductTitle,
       [&](Settings& s) {
         codes(s);
         s.CardNumber = "";
       }},
      {"212 555 1234", "101232125551234,,,4445556666", "2125551234", CallMode::CCard,
       Card("4445556666", "6")},
      // A long-distance number in the own area still goes as a card call.
      {"305 305 12345", "1012330512345,,,4445556666", "30530512345", CallMode::CCard,
       Card("4445556666", "6")},
      {"555-1234", "101233055551234,,,4445556666", "5551234", CallMode::CCard,
       [](Settings& s) {
         // Mode and setting both ask for a card call here; carrier and card must still appear
         // once.
         Card("4445556666", "6")(s);
         s.UseCardCodes = true;
       }},
  });
}

TEST(ComposeDialString, PauseCommasFromThePauseSetting) {
  struct Row {
    std::string pause;
    std::optional<int> commas;
  };
  // "31" would round to 16 and is held at 15, while "29" gives 14.5 and so 14. "-1" is -0.5, which
  // rounds to 0 and keeps the card; "-2" is the first whole number to leave it out. The 400-digit
  // rows become infinite as a double and must not reach the conversion to int.
  const std::vector<Row> rows = {
      {"6", 3},
      {"5", 2},
      {"7", 4},
      {"1", 0},
      {"3", 2},
      {"0", 0},
      {"", 0},
      {"abc", 0},
      {"6 s", 3},
      {" 6", 3},
      {"+6", 3},
      {"2.9", 1},
      {"3.0", 2},
      {"29", 14},
      {"30", 15},
      {"31", 15},
      {"40", 15},
      {"-1", 0},
      {"-2", std::nullopt},
      {"-3", std::nullopt},
      {"-4", std::nullopt},
      {"99999999999999999999999999", 15},
      {std::string(400, '9'), 15},
      {"-" + std::string(400, '9'), std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CardPauseCommas(row.pause), row.commas) << "pause \"" << row.pause << "\"";
  }
}

TEST(ComposeDialString, AccessCodeGoesInFront) {
  auto access = [](bool pause) {
    return [pause](Settings& s) {
      s.OutsideAccessCode = "9";
      s.PauseOption = pause;
    };
  };
  // The operator request becomes 0 without cleaning or rules, so CCard mode adds no carrier, yet
  // the access code still applies. In a card call the code goes in front of the carrier, as it is
  // added last.
  Check({
      {"OPERATOR", "0", std::nullopt},
      {"OPERATOR", "9,0", std::nullopt, CallMode::ProductTitle, access(true)},
      {"OPERATOR", "90", std::nullopt, CallMode::CCard, access(false)},
      {"212 555 1234", "9,12125551234", "2125551234", CallMode::ProductTitle, access(true)},
      {"+5551234", "913055551234", "+5551234", CallMode::ProductTitle, access(false)},
      {"555-1234", "9,101233055551234,,,4445556666", "5551234", CallMode::CCard,
       [&](Settings& s) {
         Card("4445556666", "6")(s);
         access(true)(s);
       }},
      // The pause option alone adds nothing.
      {"212 555 1234", "12125551234", "2125551234", CallMode::ProductTitle,
       [](Settings& s) { s.PauseOption = true; }},
  });
}

TEST(ComposeDialString, DisabledDialCommandChangesNothing) {
  // One text that would dial, one for the operator and one that would be refused: the disabled
  // command must win over each of these paths.
  for (std::string input : {"212 555 1234", "OPERATOR", "555"}) {
    EXPECT_EQ(ComposeDialString(input, CallMode::CCard, Home(), DialCommand::Disabled),
              std::nullopt);
  }
}

TEST(ComposeDialString, RandomTextNeverBreaksTheRules) {
  // A fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(1995);
  // Holds the dial characters, separators, a few letters and bytes above 127. It cannot spell
  // OPERATOR, so a log number must be present in each round.
  const std::string alphabet = "0123456789%@^+,#!*-() .abcZ\t\xA0\xFF";
  // Gives a text of 0 to max characters, so empty settings are covered as well.
  auto text = [&](size_t max) {
    std::string s(random() % (max + 1), ' ');
    for (char& c : s) c = alphabet[random() % alphabet.size()];
    return s;
  };
  const CallMode modes[] = {CallMode::ProductTitle, CallMode::KeyPad, CallMode::Local,
                            CallMode::CCard};
  for (int i = 0; i < 20000; ++i) {
    Settings s;
    s.AreaCode = text(4);
    s.LongDistancePrefix = text(2);
    s.LongDistanceCarrier = text(6);
    s.CreditCardPause = text(4);
    s.OutsideAccessCode = text(2);
    s.CardNumber = text(12);
    s.PauseOption = random() % 2;
    s.UsePrefixOn800 = random() % 2;
    s.UseCardCodes = random() % 2;
    // Runs from -1 to 3, which covers the three options and a value outside them on either side.
    s.LocalOption = static_cast<int>(random() % 5) - 1;
    std::string input = text(24);
    std::optional<ComposedDial> out =
        ComposeDialString(input, modes[random() % 4], s, DialCommand::Enabled);
    ASSERT_TRUE(out.has_value());
    ASSERT_EQ(out->log_number, CleanDialText(input));
    // No rule may add a part twice, so each setting counts once, plus 1 for the comma after the
    // access code and the longest pause. Cleaning never lengthens the input. A refused "NV" fits
    // too, as the fixed part alone is 16.
    size_t bound = input.size() + s.AreaCode.size() + s.LongDistancePrefix.size() +
                   s.LongDistanceCarrier.size() + s.OutsideAccessCode.size() + 1 +
                   PauseCommas.size() + s.CardNumber.size();
    ASSERT_LE(out->dial_num.size(), bound) << input;
  }
}

}  // namespace
}  // namespace pivdor
