// Literals the web build must spell exactly as g++ -fexec-charset=CP932 does (checked by
// cp932_literals_test.sh). Comments may hold "quotes", 'apostrophes' and 日本語: left alone.

extern const char *const kTrailBackslash = "表示ソ能"; // trail bytes 0x5C (a backslash)
extern const char *const kHexAfter = "①abc";           // hex digits right after a character
extern const char *const kEscapes = "a\"ソ\\\n"
                                    "ー\x41"; // escapes beside characters
extern const char kHalfWidth[] = "ｱｲｳ";       // one byte each
extern const char8_t *const kUtf8 = u8"明朝"; // stays UTF-8
extern const int kSeparated = 1'000'000;      // a digit separator is no literal
extern const char kApostrophe = '\'';
extern const char *const kRaw = R"(no "escapes" here)";
extern const char *const kTable[] = {"メイリオ", "ＭＳ 明朝", "－＋×÷"};
/* A block comment with "一" and 'two' */ extern const char *const kAfterComment = "三";
