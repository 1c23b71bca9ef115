// The words after `zepo`: what each asks for, and the one-line error for each
// that is wrong, naming the argument at fault.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "platform/cp865.h"

namespace {

using app::CommandKind;

// Taking a vector lets a test write the arguments as a braced list. The views point at string
// literals, so they outlive the call.
app::CommandLine Parse(std::vector<std::string_view> args) { return app::ParseCommandLine(args); }

TEST(CommandLine, WhatEachFormAsksFor) {
    EXPECT_EQ(Parse({}).kind, CommandKind::Run);
    EXPECT_EQ(Parse({}).listName, "");
    EXPECT_EQ(Parse({"--help"}).kind, CommandKind::Help);
    EXPECT_EQ(Parse({"-h"}).kind, CommandKind::Help);
    EXPECT_EQ(Parse({"--version"}).kind, CommandKind::Version);

    const app::CommandLine start = Parse({"gloser7"});
    EXPECT_EQ(start.kind, CommandKind::Run);
    EXPECT_EQ(start.listName, "gloser7");  // case kept
    // Eight characters, the longest name allowed; a hyphen inside the name does not make it an
    // option.
    EXPECT_EQ(Parse({"A-Z_$~!#"}).listName, "A-Z_$~!#");

    const app::CommandLine exported = Parse({"--export", "DEMOFIL"});
    EXPECT_EQ(exported.kind, CommandKind::Export);
    EXPECT_EQ(exported.listName, "DEMOFIL");

    // The bare import shows the defaults, and is looked at again below for the reading options.
    const app::CommandLine plain = Parse({"--import", "ord.csv"});
    EXPECT_EQ(plain.kind, CommandKind::Import);
    EXPECT_EQ(plain.file, "ord.csv");
    EXPECT_EQ(plain.listName, "");
    EXPECT_FALSE(plain.force);
    EXPECT_EQ(plain.language, "");

    // Options may stand before, between and after the bare words. The first bare word is the file
    // and the second the list; \"Fransk\" is taken as the value of --language, so ORD is still the
    // second.
    const app::CommandLine full = Parse({"--import", "--force", "ord.csv", "--language", "Fransk", "ORD"});
    EXPECT_EQ(full.kind, CommandKind::Import);
    EXPECT_EQ(full.file, "ord.csv");
    EXPECT_EQ(full.listName, "ORD");
    EXPECT_TRUE(full.force);
    EXPECT_EQ(full.language, "Fransk");
    // The language is kept in code page 865, not as typed: \"Bokmål\" is 7 bytes in UTF-8 and 6
    // once converted, so the expected value must be converted too.
    EXPECT_EQ(Parse({"--import", "--language", "Bokmål", "x"}).language, cp865::FromUtf8("Bokmål"));
    // After a lone -- a word that looks like an option is taken as the file.
    EXPECT_EQ(Parse({"--import", "--", "--force"}).file, "--force");
    EXPECT_FALSE(plain.quiet);
    EXPECT_FALSE(plain.read.encoding.has_value());
    EXPECT_EQ(plain.read.header, files::HeaderRow::Guess);
    // 0 means that no columns were chosen; chosen ones count from 1.
    EXPECT_EQ(plain.read.norwegianColumn, 0u);

    // The first column named holds the Norwegian words, so B,A gives 2 and 1. The encoding is
    // accepted here with a capital letter.
    const app::CommandLine read =
        Parse({"--import", "ord.txt", "--quiet", "--encoding", "Windows-1252", "--no-header", "--columns", "B,A"});
    EXPECT_TRUE(read.quiet);
    EXPECT_EQ(read.read.encoding, files::TextEncoding::Windows1252);
    EXPECT_EQ(read.read.header, files::HeaderRow::No);
    EXPECT_EQ(read.read.norwegianColumn, 2u);
    EXPECT_EQ(read.read.foreignColumn, 1u);
    EXPECT_EQ(Parse({"--import", "f", "--header"}).read.header, files::HeaderRow::Yes);
    EXPECT_EQ(Parse({"--import", "f", "--columns", "1,12"}).read.foreignColumn, 12u);
    // Letters count as in a spreadsheet, in either case: c is 3, and AA is 1 * 26 + 1 = 27.
    EXPECT_EQ(Parse({"--import", "f", "--columns", "c,AA"}).read.foreignColumn, 27u);
    EXPECT_EQ(Parse({"--import", "f", "--encoding", "utf-16"}).read.encoding, files::TextEncoding::Utf16Le);
}

// The language is refused for two separate reasons: \"Ei svært lang tunge\" has 19 characters
// against a limit of 15, while \"Русский\" has 7 but fails on its first letter. Columns must
// differ, start at 1 and be all letters or all digits, so 2,2 and 0,1 and A1,B are refused. The
// escape character is spelled U+001B in the message, so quoting the argument does not send a
// control sequence to the terminal.
TEST(CommandLine, EachWrongFormNamesWhatIsWrong) {
    // usage is true when the form is wrong: an unknown, missing or surplus argument. It is false
    // when the form is right but a value is not, as with a bad list name, language, encoding or
    // column pair; the message then says what is accepted or what is wrong with the value.
    struct Case {
        std::vector<std::string_view> args;
        std::string error;
        bool usage;
    } const cases[] = {
        {{"--help", "--version"}, "«--version» kan ikkje stå etter «--help»", true},
        {{"--version", "x"}, "«x» kan ikkje stå etter «--version»", true},
        {{"--frobnicate"}, "ukjend argument «--frobnicate»", true},
        {{"-x"}, "ukjend argument «-x»", true},
        {{"ABC", "DEF"}, "for mange argument: «DEF»", true},
        {{"a/b"}, "«a/b» er ikkje eit namn på ei gloseliste: 1-8 teikn, A-Z, a-z, 0-9 og _ - $ ~ ! # % & @ ^ ( )", false},
        {{"NIBOKSTAV"}, "«NIBOKSTAV» er ikkje eit namn på ei gloseliste: 1-8 teikn, A-Z, a-z, 0-9 og _ - $ ~ ! # % & @ ^ ( )", false},
        {{"ståk"}, "«ståk» er ikkje eit namn på ei gloseliste: 1-8 teikn, A-Z, a-z, 0-9 og _ - $ ~ ! # % & @ ^ ( )", false},
        {{"--export"}, "«--export» treng namnet på gloselista", true},
        {{"--export", "A", "B"}, "for mange argument: «B»", true},
        {{"--export", "A.ZPS"}, "«A.ZPS» er ikkje eit namn på ei gloseliste: 1-8 teikn, A-Z, a-z, 0-9 og _ - $ ~ ! # % & @ ^ ( )", false},
        {{"--import"}, "«--import» treng ei fil å lese glosene frå", true},
        {{"--import", "f", "N", "M"}, "for mange argument: «M»", true},
        {{"--import", "f", "--language"}, "«--language» treng namnet på språket", true},
        {{"--import", "f", "--language", "Ei svært lang tunge"}, "språket «Ei svært lang tunge» må ha 1-15 teikn", false},
        {{"--import", "f", "--language", "Русский"}, "språket «Русский» har teiknet «Р», som ikkje finst i kodesida 865", false},
        {{"--import", "f", "--fast"}, "ukjend argument «--fast» til «--import»", true},
        {{"--force"}, "ukjend argument «--force»", true},
        {{"\x1B[2J"}, "«U+001B[2J» er ikkje eit namn på ei gloseliste: 1-8 teikn, A-Z, a-z, 0-9 og _ - $ ~ ! # % & @ ^ ( )", false},
        {{"-h", "x"}, "«x» kan ikkje stå etter «-h»", true},
        {{"--import", "f", "--encoding"}, "«--encoding» treng namnet på teiknkodinga", true},
        {{"--import", "f", "--encoding", "ebcdic"}, "ukjend teiknkoding «ebcdic»: skriv utf-8, utf-16, windows-1252 eller cp865", false},
        {{"--import", "f", "--columns"}, "«--columns» treng to kolonnar, til dømes A,B eller 1,3", true},
        {{"--import", "f", "--columns", "A"}, "«--columns A»: skriv to ulike kolonnar med komma mellom, til dømes A,B eller 1,3", false},
        {{"--import", "f", "--columns", "2,2"}, "«--columns 2,2»: skriv to ulike kolonnar med komma mellom, til dømes A,B eller 1,3", false},
        {{"--import", "f", "--columns", "0,1"}, "«--columns 0,1»: skriv to ulike kolonnar med komma mellom, til dømes A,B eller 1,3", false},
        {{"--import", "f", "--columns", "A1,B"}, "«--columns A1,B»: skriv to ulike kolonnar med komma mellom, til dømes A,B eller 1,3", false},
    };
    // The checks do not stop at the first failure, so one run shows all the cases that differ; the
    // expected message serves as the case's name.
    for (const Case& c : cases) {
        const app::CommandLine line = app::ParseCommandLine(c.args);
        EXPECT_EQ(line.kind, CommandKind::Wrong) << c.error;
        // The whole text is compared, in UTF-8 as typed here, unlike the language field above. A
        // change of wording in the parser must be made in the table too.
        EXPECT_EQ(line.error, c.error);
        EXPECT_EQ(line.showUsage, c.usage) << c.error;
    }
}

}  // namespace
