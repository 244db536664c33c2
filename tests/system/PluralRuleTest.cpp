// Plural forms as gettext chooses them, from the rules catalogues name in their headers, and
// the Germanic rule wherever a header cannot be read.

#include "system/PluralRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirelock {
namespace {

// The Plural-Forms line is placed between other header lines, so FromHeader has to find it among
// them.
std::string Header(const std::string &pluralForms) {
    return "Content-Type: text/plain; charset=UTF-8\n" + pluralForms + "\nLanguage: xx\n";
}

TEST(PluralRule, ChoosesEachLanguagesForm) {
    struct Case {
        const char *language;
        std::string forms;
        std::size_t count;
        std::vector<std::pair<unsigned long, std::size_t>> choices; // n, form
    };
    // Worked numbers: in Russian, 21 gives 21 % 10 == 1 and 21 % 100 == 21, so form 0. 11 has 11 %
    // 100 == 11 and 11 % 10 == 1, not 2..4, so form 2. In the arithmetic rule, n = 6 gives !5 = 0
    // plus (12 / 4) % 3 = 0, so form 0.
    const Case cases[] = {
        {"English",
         "Plural-Forms: nplurals=2; plural=(n != 1);",
         2,
         {{0, 1}, {1, 0}, {2, 1}, {5, 1}, {101, 1}}},
        {"Chinese", "Plural-Forms: nplurals=1; plural=0;", 1, {{0, 0}, {1, 0}, {5, 0}}},
        {"French", "Plural-Forms: nplurals=2; plural=n>1;", 2, {{0, 0}, {1, 0}, {2, 1}}},
        {"Russian",
         "Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
         "(n%100<10 || n%100>=20) ? 1 : 2);",
         3,
         {{1, 0}, {21, 0}, {11, 2}, {2, 1}, {24, 1}, {12, 2}, {5, 2}, {0, 2}, {111, 2}}},
        {"Arabic",
         "Plural-Forms: nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && "
         "n%100<=10 ? 3 : n%100>=11 ? 4 : 5;",
         6,
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {110, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}}},
        {"arithmetic and not",
         "Plural-Forms: nplurals=4; plural=!(n - 1) + (n * 2 / 4) % 3;",
         4,
         {{1, 1}, {2, 1}, {4, 2}, {6, 0}}},
    };
    for (const Case &c : cases) {
        bool valid = false;
        // valid starts false here, so the test sees FromHeader set it true.
        const PluralRule rule = PluralRule::FromHeader(Header(c.forms), &valid);
        EXPECT_TRUE(valid) << c.language;
        EXPECT_EQ(rule.Forms(), c.count) << c.language;
        for (const auto &[n, form] : c.choices) {
            EXPECT_EQ(rule.Select(n), form) << c.language << " n=" << n;
        }
    }
}

TEST(PluralRule, AHeaderItCannotReadGivesTheGermanicRule) {
    const std::string longExpression = "Plural-Forms: nplurals=2; plural=" + std::string(300, '(') +
                                       "n" + std::string(300, ')') + ";";
    std::string deepButShort = "Plural-Forms: nplurals=2; plural=";
    for (int i = 0; i < 40; ++i) {
        deepButShort += "!";
    }
    deepButShort += "n;";
    // Rejected headers include: a missing count or expression, a count of 0 or 99, a count that is
    // not a number, an unbalanced bracket, an unfinished ?:, a lone =, an unknown variable,
    // trailing words, an eleven-digit literal, an empty expression, 300 nested brackets, and forty
    // chained "!".
    const std::string cases[] = {
        "",
        "Plural-Forms: nplurals=2;",
        "Plural-Forms: plural=(n != 1);",
        "Plural-Forms: nplurals=0; plural=0;",
        "Plural-Forms: nplurals=99; plural=n;",
        "Plural-Forms: nplurals=x; plural=0;",
        "Plural-Forms: nplurals=2; plural=(n != 1;",
        "Plural-Forms: nplurals=2; plural=n ? 1;",
        "Plural-Forms: nplurals=2; plural=n = 1;",
        "Plural-Forms: nplurals=2; plural=m != 1;",
        "Plural-Forms: nplurals=2; plural=n != 1 junk;",
        "Plural-Forms: nplurals=2; plural=12345678901 > n;",
        "Plural-Forms: nplurals=2; plural=;",
        longExpression,
        deepButShort,
    };
    for (const std::string &forms : cases) {
        // valid starts true, so the test sees FromHeader set it false.
        bool valid = true;
        const PluralRule rule = PluralRule::FromHeader(Header(forms), &valid);
        EXPECT_FALSE(valid) << forms;
        EXPECT_EQ(rule.Forms(), 2u) << forms;
        // The fallback's choices: 1 takes form 0, while 0 and 7 take form 1, across 2 forms.
        EXPECT_EQ(rule.Select(1), 0u) << forms;
        EXPECT_EQ(rule.Select(0), 1u) << forms;
        EXPECT_EQ(rule.Select(7), 1u) << forms;
    }
}

TEST(PluralRule, AFormPastTheLastOrADivisionByZeroGivesAForm) {
    // Form 5 of 2 forms: the first, as gettext; n / 0 and n % 0: 0, never a crash.
    const char *cases[] = {"Plural-Forms: nplurals=2; plural=5;",
                           "Plural-Forms: nplurals=2; plural=n / 0;",
                           "Plural-Forms: nplurals=2; plural=n % (n - n);"};
    for (const char *forms : cases) {
        // FromHeader is called without the valid pointer, so that argument may be left out.
        const PluralRule rule = PluralRule::FromHeader(Header(forms));
        EXPECT_EQ(rule.Select(3), 0u) << forms;
    }
}

} // namespace
} // namespace mirelock
