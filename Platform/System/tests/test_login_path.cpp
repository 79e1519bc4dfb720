// The login name of the process's user and the check of single path components.

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "CATGetLoginName.h"
#include "CATMakePath.h"
#include "CATPathUtil.h"
#include "CATUnicodeString.h"

namespace {

// USER and LOGNAME are set to a forged name, so an answer taken from the environment would differ
// from the expected one, which is looked up by the effective user id.
TEST(CATGetLoginNameTest, NameOfTheEffectiveUserNotOfTheEnvironment) {
  struct passwd* pw = getpwuid(geteuid());
  ASSERT_NE(pw, nullptr) << "the test user has no entry in the user database";
  // The name is copied at once, because getpwuid may return static storage that a later lookup in
  // the process overwrites.
  const std::string expected = pw->pw_name;

  const char* oldUser = std::getenv("USER");
  const char* oldLogname = std::getenv("LOGNAME");
  // Copies are needed because setenv may invalidate the strings getenv returned. The old pointers
  // are later only tested for null, which tells an unset variable from an empty one.
  std::string savedUser = oldUser ? oldUser : "", savedLogname = oldLogname ? oldLogname : "";
  setenv("USER", "forged-user", 1);
  setenv("LOGNAME", "forged-user", 1);

  char name[1024];
  // With no zero byte in the buffer, the string comparison below depends on the terminator that
  // the call writes.
  std::memset(name, 'x', sizeof name);
  EXPECT_EQ(CATGetLoginName(name, 1023), CATLibSuccess);
  EXPECT_EQ(std::string(name), expected);

  if (oldUser) setenv("USER", savedUser.c_str(), 1); else unsetenv("USER");
  if (oldLogname) setenv("LOGNAME", savedLogname.c_str(), 1); else unsetenv("LOGNAME");
}

// The size counts the terminator: for a name of 4 characters, 4 is refused and 5 is enough.
TEST(CATGetLoginNameTest, BufferTooSmallOrMissing) {
  struct passwd* pw = getpwuid(geteuid());
  ASSERT_NE(pw, nullptr);
  const int length = static_cast<int>(std::strlen(pw->pw_name));

  char name[1024];
  std::memset(name, 'x', sizeof name);
  EXPECT_EQ(CATGetLoginName(name, length), CATLibError) << "no room for the terminator";
  EXPECT_STREQ(name, "");
  // Byte 0 holds the terminator and byte 1 still the fill, so a refused call leaves no shortened
  // name.
  EXPECT_EQ(name[1], 'x') << "nothing written beyond the given size";
  EXPECT_EQ(CATGetLoginName(name, length + 1), CATLibSuccess) << "exactly enough";
  EXPECT_STREQ(name, pw->pw_name);
  EXPECT_EQ(CATGetLoginName(name, 0), CATLibError);
  EXPECT_EQ(CATGetLoginName(nullptr, 1024), CATLibError);
}

TEST(CATPathUtilTest, SinglePathComponents) {
  // The table splits a literal after a hex escape when a hex digit follows, since \xBCb would be
  // read as one escape.
  struct {
    const char* name;
    bool single;
  } cases[] = {
      {"part.CATPart", true},
      {"with blank.CATProduct", true},
      {".hidden", true},
      {"...", true},
      {"a..b", true},
      {"\xC3\xBC" "ber.txt", true},  // non-ASCII
      {"C:drawing", true},
      {"", false},
      {".", false},
      {"..", false},
      {"a/b", false},
      {"/abs", false},
      {"dir/", false},
      {"..\\evil", false},
      {"a\\b", false},
      {"tab\there", false},
      {"line\nbreak", false},
      {"del\x7F", false},
      {"c1 \xC2\x85 next line", false},  // U+0085
      {"c1 \xC2\x9F", false},
      {"nbsp \xC2\xA0 ok", true},  // U+00A0 is no control
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CATIsSinglePathComponent(c.name), c.single) << "[" << c.name << "] as char*";
    EXPECT_EQ(CATIsSinglePathComponent(std::string_view(c.name)), c.single) << "[" << c.name << "] as view";
    EXPECT_EQ(CATIsSinglePathComponent(CATUnicodeString(c.name)), c.single) << "[" << c.name << "] as text";
  }
  // The cast selects the overload for char pointers.
  EXPECT_FALSE(CATIsSinglePathComponent(static_cast<const char*>(nullptr)));
  // The length is passed explicitly; without it the view would end at the zero byte and hold just
  // "a".
  EXPECT_FALSE(CATIsSinglePathComponent(std::string_view("a\0b", 3))) << "an embedded zero byte";
  EXPECT_EQ(CATPathSeparator, '/');
  EXPECT_STREQ(CATPathSeparatorString, "/");
}

TEST(CATPathUtilTest, MakePathJoinsAFolderAndANameUpToTheLongestPath) {
  // With "/ex" and the separator, 4 characters, this name fills CATMaxPathLength exactly, so one
  // more "x" must fail.
  const std::string longName(CATMaxPathLength - 4, 'n');
  const struct {
    const char* folder;
    std::string name;
    CATLibStatus status;
    std::string path;
  } cases[] = {{"/work/ex", "A-1.CATPart", CATLibSuccess, "/work/ex/A-1.CATPart"},
               {"/work/ex/", "A-1.CATPart", CATLibSuccess, "/work/ex/A-1.CATPart"},
               {"", "A-1.CATPart", CATLibSuccess, "A-1.CATPart"},
               {"/ex", longName, CATLibSuccess, "/ex/" + longName},
               {"/ex", longName + "x", CATLibError, ""}};
  for (const auto& c : cases) {
    char acPath[CATMaxPathLength + 1];
    // The fill proves that the empty path after a failure was written by the call.
    std::memset(acPath, 'z', sizeof(acPath));
    EXPECT_EQ(CATMakePath(c.folder, c.name.c_str(), acPath), c.status) << c.folder << " + " << c.name.size();
    EXPECT_EQ(std::string(acPath), c.path) << c.folder << " + " << c.name.size();
  }
  char acPath[CATMaxPathLength + 1] = "left";
  EXPECT_EQ(CATMakePath(nullptr, "a", acPath), CATLibError);
  EXPECT_STREQ(acPath, "");
  EXPECT_EQ(CATMakePath("/ex", "a", nullptr), CATLibError);
}

}  // namespace
