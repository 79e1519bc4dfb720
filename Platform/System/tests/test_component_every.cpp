// Extensions that serve every component, and the libraries the dictionary
// names for one late type.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TSTInterfaces.h"

// A named namespace: the interface macros define functions a test may not use.
namespace tst_every {

extern const IID IID_TSTIEveryCount;
const IID IID_TSTIEveryCount = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x56, 0x01}};

// An interface that the late type "CATBaseUnknown" answers for everyone,
// and that one late type answers itself.
class TSTIEveryCount : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual int Next() = 0;
  virtual int Owner() = 0;  // 1: the extension of everyone; 2: the late type's own
};
CATDeclareHandler(TSTIEveryCount, CATBaseUnknown);

class TSTEEveryCountOnAll : public TSTIEveryCount {
  CATDeclareClass;

 public:
  int Next() override { return ++_n; }
  int Owner() override { return 1; }

 private:
  int _n = 0;
};

// A late type of its own, with a base late type.
class TSTEveryBase : public CATBaseUnknown {
  CATDeclareClass;
};
class TSTEveryDerived : public TSTEveryBase {
  CATDeclareClass;
};

// A late type that answers the interface itself.
class TSTEveryOwn : public TSTIEveryCount {
  CATDeclareClass;

 public:
  int Next() override { return 100; }
  int Owner() override { return 2; }
};

}  // namespace tst_every

using namespace tst_every;

CATImplementInterface(TSTIEveryCount, CATBaseUnknown);
CATImplementHandler(TSTIEveryCount, CATBaseUnknown);
CATImplementClass(TSTEEveryCountOnAll, DataExtension, CATBaseUnknown, CATBaseUnknown);
CATImplementBOA(TSTIEveryCount, TSTEEveryCountOnAll);
CATImplementClass(TSTEveryBase, Implementation, CATBaseUnknown, CATNull);
CATImplementClass(TSTEveryDerived, Implementation, TSTEveryBase, CATNull);
CATImplementClass(TSTEveryOwn, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(TSTIEveryCount, TSTEveryOwn);

namespace {

TEST(ComponentEveryExtension, AnswersOnEveryComponentOncePerComponentUnlessTheLateTypeAnswers) {
  struct Case {
    const char* what;
    CATBaseUnknown* object;
    int owner;
  } cases[] = {
      {"a plain object without late type of its own", new CATBaseUnknown(), 1},
      {"a late type with a base late type", new TSTEveryDerived(), 1},
      {"the base late type itself", new TSTEveryBase(), 1},
      {"a late type answering the interface itself", new TSTEveryOwn(), 2},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSTIEveryCount_var first(c.object);
    ASSERT_TRUE(!!first);
    EXPECT_EQ(first->Owner(), c.owner);
    if (c.owner == 1) {
      // One extension per component: its state goes on through a new handle.
      EXPECT_EQ(first->Next(), 1);
      TSTIEveryCount_var again(c.object);
      EXPECT_EQ(again->Next(), 2);
      EXPECT_TRUE(again == first);
    }
    c.object->Release();
  }
  // Two components have two extensions.
  CATBaseUnknown* a = new TSTEveryDerived();
  CATBaseUnknown* b = new TSTEveryDerived();
  EXPECT_EQ(TSTIEveryCount_var(a)->Next(), 1);
  EXPECT_EQ(TSTIEveryCount_var(b)->Next(), 1);
  a->Release();
  b->Release();
  // Other interfaces are not answered by it.
  CATBaseUnknown* plain = new CATBaseUnknown();
  EXPECT_TRUE(!TSTINever_var(plain));
  plain->Release();
}

class LibrariesOfLateType : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("tstdicolt" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "test.dico") << "TSTProgramDocType TSTISomething CATSystemTestLoadable\n"
                                         "TSTBrokenType TSTISomething NoSuchLibraryAnywhere\n";
    ::setenv("CATDictionaryPath", dir_.c_str(), 1);
    CATReloadDictionary();
  }
  void TearDown() override {
    ::unsetenv("CATDictionaryPath");
    CATReloadDictionary();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(LibrariesOfLateType, LoadsTheLibrariesOfEveryEntryOfTheLateType) {
  EXPECT_FALSE(CATLoadLibrariesOfLateType(nullptr));
  EXPECT_FALSE(CATLoadLibrariesOfLateType(""));
  EXPECT_FALSE(CATLoadLibrariesOfLateType("TSTNoEntries"));
  EXPECT_FALSE(CATLoadLibrariesOfLateType("TSTBrokenType"));
  // The entry names an interface the modeler never asks for: the library is
  // loaded all the same (when an earlier test loaded it, nothing is left to do).
  CATLoadLibrariesOfLateType("TSTProgramDocType");
  EXPECT_FALSE(CATLoadLibrariesOfLateType("TSTProgramDocType")) << "loaded once";
  // Without any dictionary the library's late type is there: it was loaded.
  ::unsetenv("CATDictionaryPath");
  ::setenv("CATDictionaryPath", (dir_ / "none").c_str(), 1);
  CATReloadDictionary();
  TSTIName* name = nullptr;
  ASSERT_EQ(CATInstantiateComponent("TSTLoadableNode", IID_TSTIName, reinterpret_cast<void**>(&name)), S_OK);
  EXPECT_STREQ(name->Name(), "loadable");
  name->Release();
}

}  // namespace
