// Reading the host's script: words, quotes and comments, the lines that stop
// a run before anything is sent, and the password kept out of every text the
// script hands back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostScript.h"

namespace {

// Each row is split and compared, then quoted and split again. A blank or comment-only line
// succeeds with no words, so having no words is no error. A # opens a comment only where a word
// could begin: "name=a#b" stays one word, and so does the quoted "a # b". Once a comment has begun
// its quotes no longer count, so the unclosed one in the fifth row is accepted. A doubled quote
// inside quotes stands for one quote, and a trailing carriage return counts as blank.
TEST(HostScript, WordsQuotesAndComments) {
  struct Row {
    const char* pcLine;
    std::vector<std::string> Words;
  } Rows[] = {
      {"", {}},
      {"   # only a comment", {}},
      {"query CATPart item_number=P-1", {"query", "CATPart", "item_number=P-1"}},
      {"\texpand  K-1\t\"CAD Structure\"  3 \r", {"expand", "K-1", "CAD Structure", "3"}},
      {"query \"\" a=b # comment \"not closed", {"query", "", "a=b"}},
      {"login \"say \"\"hi\"\"\" x", {"login", "say \"hi\"", "x"}},
      {"query C name=a#b", {"query", "C", "name=a#b"}},
      {"query \"a # b\"", {"query", "a # b"}},
  };
  for (const Row& r : Rows) {
    // The rows share the assertions below, so a failure can be told apart only by the line traced
    // here.
    SCOPED_TRACE(r.pcLine);
    std::vector<std::string> Words;
    std::string Error;
    ASSERT_TRUE(KDNHostScript::SplitWords(r.pcLine, &Words, &Error)) << Error;
    EXPECT_EQ(Words, r.Words);
    // Quoting the words gives a line that reads back the same.
    std::string Again;
    // Every word gets a blank behind it, so Quote must itself protect whatever the splitter would
    // lose. The empty second word of "query \"\" a=b" shows why: written bare it would vanish
    // between two blanks, and two words would be read back, not three. A row without words leaves
    // the text empty, which must again split into nothing.
    for (const std::string& Word : Words) Again += KDNHostScript::Quote(Word) + " ";
    std::vector<std::string> WordsAgain;
    ASSERT_TRUE(KDNHostScript::SplitWords(Again, &WordsAgain, &Error)) << Error;
    // The second reading is held against the expected words in a vector of its own, so nothing
    // from the first reading can make it pass.
    EXPECT_EQ(WordsAgain, r.Words);
  }
}

// "fails ACTION ..." is the action, marked as expected to fail; its echo
// says so, and a password stays masked behind it.
TEST(HostScript, AnActionExpectedToFail) {
  KDNHostScript Script;
  std::string Error;
  // Two lines carry the prefix and the third does not, which shows that the mark belongs to one
  // action and does not run on to the next.
  ASSERT_TRUE(Script.Parse("fails checkout K-1\nfails login u Pa55-w0rd DB\ndialog D press OK\n", &Error)) << Error;
  // This has to stop the test on a mismatch, since the lines below index the actions directly.
  ASSERT_EQ(Script.Actions().size(), 3u);
  EXPECT_TRUE(Script.Actions()[0].bExpectFailure);
  // The prefix lives on in the flag alone: the verb is the word behind it, and the arguments start
  // after that verb.
  EXPECT_EQ(Script.Actions()[0].verb, "checkout");
  EXPECT_EQ(Script.Actions()[0].arguments, std::vector<std::string>{"K-1"});
  EXPECT_EQ(Script.Actions()[0].Echo(), "fails checkout K-1");
  // The mask covers the password's place only, with user and database left readable. It has eight
  // characters for a password of nine, so it does not give the length away.
  EXPECT_EQ(Script.Actions()[1].Echo(), "fails login u ******** DB");
  EXPECT_FALSE(Script.Actions()[2].bExpectFailure);
  // The dialog line decides this; one such action is enough, whatever the others are.
  EXPECT_TRUE(Script.IsInteractive());
}

TEST(HostScript, SetUpFirstThenActionsInOrder) {
  KDNHostScript Script;
  std::string Error;
  ASSERT_TRUE(Script.Parse("schema s.xml\nset KDN_XMAP \"/tmp/x y\"\n\nlogin u p DB\n# between\nquery C\nlogout\n",
                           &Error))
      << Error;
  ASSERT_EQ(Script.Setup().size(), 2u);
  // The quoted path arrives as one argument, its blank kept and its quotes gone.
  EXPECT_EQ(Script.Setup()[1].arguments, (std::vector<std::string>{"KDN_XMAP", "/tmp/x y"}));
  ASSERT_EQ(Script.Actions().size(), 3u);
  EXPECT_EQ(Script.Actions()[0].iLineNumber, 4);
  EXPECT_EQ(Script.Actions()[1].verb, "query");
  EXPECT_EQ(Script.Actions()[2].iLineNumber, 7);
}

// A script holding one action of the interactive session runs as one; the
// service actions alone keep batch mode.
TEST(HostScript, InteractiveWhenAnActionDrivesTheSession) {
  struct Row {
    const char* pcText;
    bool bInteractive;
  } Rows[] = {
      {"login u p DB\nquery C\nlogout\n", false},
      {"login u p DB\ncommand KDNLogoutCmd\n", true},
      {"command C -1\n", true},
      {"header H\n", true},
      {"dialog D press Close\n", true},
      {"answer Cancel\n", true},
      {"wait async\n", true},
      {"wait file a.txt\n", true},
      {"wait file sub/a.txt 5\n", true},
      {"cancel async\n", true},
      {"expect unavailable H\n", true},
      {"dump infolist\n", true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcText);
    KDNHostScript Script;
    std::string Error;
    // Several rows hold a lone action with no login before it, so reading a script does not demand
    // one.
    ASSERT_TRUE(Script.Parse(r.pcText, &Error)) << Error;
    EXPECT_EQ(Script.IsInteractive(), r.bInteractive);
  }
}

// Every mistake is found when the script is read, named by its line.
TEST(HostScript, LinesThatStopTheRun) {
  // Errors are compared whole, so rewording a usage text means changing its rows here. The limits
  // are tested from outside: levels 0 and 100 are refused around 1 to 99, seconds 0 and 3601
  // around 1 to 3600. A bare "wait 0" gets the usage text, whereas "wait idle 0" gets the range.
  // Behind "fails", an action is checked by its own rule, so "fails checkout" reports the usage of
  // checkout.
  struct Row {
    const char* pcText;
    const char* pcError;
  } Rows[] = {
      {"login u p\nchekout K\n", "line 2: unknown action \"chekout\""},
      {"login u\n", "line 1: usage: login USER PASSWORD [DATABASE]"},
      {"login \"\" p\n", "line 1: the user is empty"},
      {"login u env:1X\n", "line 1: the password's environment setting has no valid name"},
      {"query\n", "line 1: usage: query CLASS [ATTRIBUTE=VALUE ...]"},
      {"query C item_number\n", "line 1: \"item_number\" is no ATTRIBUTE=VALUE criterion"},
      {"query C =x\n", "line 1: \"=x\" is no ATTRIBUTE=VALUE criterion"},
      {"expand K R 0\n", "line 1: the number of levels must be a whole number from 1 to 99"},
      {"expand K R 100\n", "line 1: the number of levels must be a whole number from 1 to 99"},
      {"expand K R two\n", "line 1: the number of levels must be a whole number from 1 to 99"},
      {"expand K\n", "line 1: usage: expand OBJECT RELATION [LEVELS]"},
      {"checkout\n", "line 1: usage: checkout OBJECT"},
      {"open K K\n", "line 1: usage: open OBJECT"},
      {"logout now\n", "line 1: usage: logout"},
      {"set A-B x\n", "line 1: \"A-B\" is no name of an environment setting"},
      {"schema a b\n", "line 1: usage: schema FILE"},
      {"login u p\nschema s.xml\n", "line 2: \"schema\" must come before the first action"},
      {"query \"CAD Document\n", "line 1: a quote is not closed"},
      {"query \"C\"x\n", "line 1: a closing quote must end its word"},
      // The interactive session's actions.
      {"command\n", "line 1: usage: command CLASS [ARGUMENT]"},
      {"command C 1 2\n", "line 1: usage: command CLASS [ARGUMENT]"},
      {"command C one\n", "line 1: the argument of a command must be a whole number"},
      {"command C -\n", "line 1: the argument of a command must be a whole number"},
      {"command C 9999999999\n", "line 1: the argument of a command must be a whole number"},
      {"header\n", "line 1: usage: header ID"},
      {"dialog D OK\n", "line 1: usage: dialog NAME set|commit|select|type|check|choose|row|activate|column|cell|menu|press|help FIELD ..."},
      {"dialog D push OK\n", "line 1: usage: dialog NAME set|commit|select|type|check|choose|row|activate|column|cell|menu|press|help FIELD ..."},
      {"dialog D press\n", "line 1: usage: dialog NAME press OK|Apply|Cancel|Close|WindowClose|MDIClose|Return|WIDGET"},
      {"answer Apply\n", "line 1: usage: answer OK|Yes|No|Cancel"},
      {"answer ok\n", "line 1: usage: answer OK|Yes|No|Cancel"},
      {"wait sync\n", "line 1: usage: wait async [SECONDS] | wait file PATH [SECONDS] | wait command [SECONDS] | wait idle [SECONDS] | wait SECONDS"},
      {"wait async 0\n", "line 1: the seconds to wait must be a whole number from 1 to 3600"},
      {"wait async 3601\n", "line 1: the seconds to wait must be a whole number from 1 to 3600"},
      {"wait file\n", "line 1: usage: wait async [SECONDS] | wait file PATH [SECONDS] | wait command [SECONDS] | wait idle [SECONDS] | wait SECONDS"},
      {"wait file a.txt 5 6\n", "line 1: usage: wait async [SECONDS] | wait file PATH [SECONDS] | wait command [SECONDS] | wait idle [SECONDS] | wait SECONDS"},
      {"wait async 5 6\n", "line 1: usage: wait async [SECONDS] | wait file PATH [SECONDS] | wait command [SECONDS] | wait idle [SECONDS] | wait SECONDS"},
      {"wait command 5 6\n", "line 1: usage: wait async [SECONDS] | wait file PATH [SECONDS] | wait command [SECONDS] | wait idle [SECONDS] | wait SECONDS"},
      {"wait idle 0\n", "line 1: the seconds to wait must be a whole number from 1 to 3600"},
      {"select product Bike.CATProduct\n", "line 1: usage: select [more] product DOC PATH"},
      {"wait 0\n", "line 1: usage: wait async [SECONDS] | wait file PATH [SECONDS] | wait command [SECONDS] | wait idle [SECONDS] | wait SECONDS"},
      {"wait file /tmp/a.txt\n", "line 1: wait file takes a path in the exchange folder, not /tmp/a.txt"},
      {"wait file ../a.txt\n", "line 1: wait file takes a path in the exchange folder, not ../a.txt"},
      {"wait file a.txt 0\n", "line 1: the seconds to wait must be a whole number from 1 to 3600"},
      {"cancel\n", "line 1: usage: cancel async"},
      {"expect loggedin H\n", "line 1: usage: expect loggedin|loggedout|available ID|unavailable ID"},
      {"expect available\n", "line 1: usage: expect loggedin|loggedout|available ID|unavailable ID"},
      {"expect shown D\n", "line 1: usage: expect loggedin|loggedout|available ID|unavailable ID"},
      {"dump forest\n", "line 1: usage: dump infolist|events|headers|toolbars"},
      {"api\n", "line 1: usage: api VERB ..."},
      {"api Logout now\n", "line 1: usage: api Logout"},
      {"api SetDebug yes\n", "line 1: usage: api SetDebug on|off"},
      // An action expected to fail is an action.
      {"fails\n", "line 1: usage: fails ACTION ... (an action, expected to fail)"},
      {"fails schema s.xml\n", "line 1: usage: fails ACTION ... (an action, expected to fail)"},
      {"fails fails logout\n", "line 1: usage: fails ACTION ... (an action, expected to fail)"},
      {"fails checkout\n", "line 1: usage: checkout OBJECT"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcText);
    KDNHostScript Script;
    std::string Error;
    // A non-fatal check lets the loop go on, so one run reports every row that differs.
    EXPECT_FALSE(Script.Parse(r.pcText, &Error));
    EXPECT_EQ(Error, r.pcError);
  }
  // A NUL would cut a word where the library reads it: the line is refused,
  // in a plain word, a quoted one and a comment alike.
  for (const std::string& Text : {std::string("query C\nquery C\0D\n", 18), std::string("query C\nquery \"C\0D\"\n", 20),
                                 std::string("query C\nquery C # \0\n", 20)}) {
    // The texts are built with explicit lengths because a string made from a plain literal ends at
    // its first NUL. The first would shrink from 18 characters to 15 and become two valid queries.
    KDNHostScript Script;
    std::string Error;
    EXPECT_FALSE(Script.Parse(Text, &Error));
    EXPECT_EQ(Error, "line 2: the line holds a NUL character");
  }
}

// The echo of a login masks a password written into the script (an
// environment setting's name is shown), and no parse error repeats a login
// line's text.
TEST(HostScript, ThePasswordIsNeverShown) {
  const std::string Secret = "Pa55-w0rd";
  KDNHostScript Script;
  std::string Error;
  // The secret has no blank, quote or #, so it can stand unquoted as one word.
  ASSERT_TRUE(Script.Parse("login \"a user\" " + Secret + " DB\nlogin u env:KDN_PW\n", &Error)) << Error;
  // The user is quoted again in the echo because of its blank.
  EXPECT_EQ(Script.Actions()[0].Echo(), "login \"a user\" ******** DB");
  // The env: form names where the password is kept and does not hold it, so it is echoed as
  // written.
  EXPECT_EQ(Script.Actions()[1].Echo(), "login u env:KDN_PW");
  for (const std::string& Text : {"login u " + Secret + " DB extra\n", "login u \"" + Secret + "\n",
                                  "logn u " + Secret + "\n", "login u \"" + Secret + "\"x\n"}) {
    SCOPED_TRACE(Text);
    // The four texts fail in different ways: a word too many, a quote left open, a misspelt verb,
    // and text right behind a closing quote. The misspelt verb matters most, as the line is then
    // not recognised as a login, yet its words must still stay out of the message.
    EXPECT_FALSE(Script.Parse(Text, &Error));
    EXPECT_EQ(Error.find(Secret), std::string::npos) << Error;
  }
}

}  // namespace
