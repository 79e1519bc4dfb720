// Documents of a program's own type: the late type, the alias of the type's
// name, persistence and initialisation by the program's extensions, and the
// file-open exit.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATIDocAlias.h"
#include "CATIDocRoots.h"
#include "CATIPersistent.h"
#include "CATIUExitIO.h"
#include "CATInit.h"
#include "CATInternalError.h"
#include "CATMetaClass.h"
#include "CATSession.h"

namespace {

// Extension methods append one line here per logged call, and the tests compare the whole vector,
// so a missing, extra or reordered call fails them. Save, SaveAs, Load, Init and OnOpen log; the
// other overrides stay silent.
std::vector<std::string> g_calls;
// While set, Save and SaveAs log their call and then throw, so a test can see that the call was
// reached and how its error comes back.
bool g_throwOnSave = false;
bool g_throwOnLoad = false;

// The file name of a path. Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole
// string comes back.
std::string Last(const std::string& iPath) { return iPath.substr(iPath.rfind('/') + 1); }

// Raises a CATError, the kind of exception the tests expect the document services to turn into
// E_FAIL.
void Throw() { CATError::Throw(new CATInternalError("Test_1", "Test"), __FILE__, __LINE__); }

// The program's persistence and initialisation of its type "TSTDoc".
class TSTEPersistentOnDoc : public CATIPersistent, public CATInit {
  CATDeclareClass;

 public:
  CATBoolean Dirty() override { return FALSE; }
  void Save() override {
    g_calls.push_back("Save");
    if (g_throwOnSave) Throw();
  }
  void SaveAs(const char* iName, CATBoolean iCurrent) override {
    // The flag goes into the log text, so a test can tell a save that makes iName the current name
    // from one that does not.
    g_calls.push_back("SaveAs " + Last(iName) + (iCurrent ? " TRUE" : " FALSE"));
    // The throw stands before the stream is opened, so a failing SaveAs leaves no file at iName.
    if (g_throwOnSave) Throw();
    std::ofstream(iName) << "zip";
  }
  void SaveAs_B(const _SEQUENCE_octet&, CATBoolean) override {}
  void Load(const char* iName, int iReadOnly) override {
    // The content of the file is not looked at: the log line is the whole effect, whatever bytes
    // the test wrote.
    g_calls.push_back("Load " + Last(iName) + " " + std::to_string(iReadOnly));
    if (g_throwOnLoad) Throw();
  }
  void Load_B(const _SEQUENCE_octet&, int) override {}
  // The argument is not logged, so the tests check that and when Init runs, not with which flag.
  void Init(CATBoolean) override { g_calls.push_back("Init"); }
  CATBaseUnknown* GetRootContainer(const char*) override { return nullptr; }
};

// The alias of the name "TSTDocument".
class TSTEAliasOnDocument : public CATIDocAlias {
  CATDeclareClass;

 public:
  // Turns the name asked of New into the late type: "TSTDocument" leads to "TSTDoc", to which the
  // persistence extension below is tied.
  CATUnicodeString GiveDocSuffix() override { return "TSTDoc"; }
};

// The file-open exit: refuses files whose name says so.
class TSTEExitOnUExitIO : public CATIUExitIO {
  CATDeclareClass;

 public:
  HRESULT OnOpen(CATUnicodeString* iName, int, int* oFlag, int* oError) override {
    const std::string name = iName ? iName->ConvertToStdString() : "";
    // Both values are logged as they come in, side by side without a separator: a flag of 0 and an
    // error of 0 read "00". The two pointers are followed unchecked, so a caller must pass both.
    g_calls.push_back("OnOpen " + Last(name) + " " + std::to_string(*oFlag) + std::to_string(*oError));
    // The whole path is searched, not just the file name, so a folder with "refused" in its name
    // would refuse its files too.
    return name.find("refused") != std::string::npos ? E_FAIL : S_OK;
  }
  HRESULT OnSave(CATUnicodeString*, int, int*, int*) override { return E_NOTIMPL; }
  HRESULT OnClose(CATUnicodeString*, int, int*, int*) override { return S_OK; }
};

}  // namespace

// Ties the class to the late type TSTDoc as a data extension. The two lines after it declare the
// interfaces a TSTDoc object answers through it; without them a query for either would not reach
// this class.
CATImplementClass(TSTEPersistentOnDoc, DataExtension, CATBaseUnknown, TSTDoc);
CATImplementBOA(CATIPersistent, TSTEPersistentOnDoc);
CATImplementBOA(CATInit, TSTEPersistentOnDoc);
CATImplementClass(TSTEAliasOnDocument, DataExtension, CATBaseUnknown, TSTDocument);
CATImplementBOA(CATIDocAlias, TSTEAliasOnDocument);
// The exit hangs on the late type CATUExitIO, not on a document type, so it is asked before any
// document exists.
CATImplementClass(TSTEExitOnUExitIO, DataExtension, CATBaseUnknown, CATUExitIO);
CATImplementBOA(CATIUExitIO, TSTEExitOnUExitIO);

namespace {

class ProgramTypes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log and the switches are globals that outlive a test, so a throw left switched on would
    // otherwise reach the next one.
    g_calls.clear();
    g_throwOnSave = g_throwOnLoad = false;
  }
  void TearDown() override {
    Delete_Session("CATIA_SESSION");
    for (const std::string& f : m_files) std::remove(f.c_str());
  }
  // Makes a path for this test and notes it for removal in TearDown. With null content no file is
  // written, which suits a save target; the process id keeps runs at the same time apart.
  std::string File(const std::string& iName, const char* iContent = nullptr) {
    const std::string path = "/tmp/omb_prog_" + std::to_string(::getpid()) + "_" + iName;
    if (iContent) std::ofstream(path) << iContent;
    m_files.push_back(path);
    return path;
  }
  std::vector<std::string> m_files;
};

TEST_F(ProgramTypes, NewThroughTheAliasMakesADocumentOfTheProgramsLateTypeAndInitialisesIt) {
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(CATDocumentServices::New("TSTDocument", pDocument), S_OK);
  ASSERT_NE(pDocument, nullptr);
  EXPECT_EQ(pDocument->GetType(), "TSTDoc");
  EXPECT_STREQ(pDocument->GetLateType(), "TSTDoc");
  EXPECT_TRUE(pDocument->IsAKindOf("CATDocument"));
  // Init ran exactly once and neither Load nor a save was called: a new document starts without a
  // file.
  EXPECT_EQ(g_calls, std::vector<std::string>{"Init"});
  // The object modeler's own interfaces still answer (base late type).
  EXPECT_TRUE(!!CATIDocRoots_var(pDocument));
  // Names nobody answers for stay unknown.
  CATDocument* pNone = nullptr;
  EXPECT_EQ(CATDocumentServices::New("NoSuchDocumentType", pNone), E_FAIL);
  EXPECT_EQ(pNone, nullptr);
}

// A drawing, a catalog and a process document answer their late type as
// the component name by which callers tell their kind (made new, and read
// back from their files); a part and a product keep the generic one. Each
// stays a document of its type with the object modeler's own interfaces.
TEST_F(ProgramTypes, DrawingsCatalogsAndProcessesAnswerTheirKindAsTheirComponentName) {
  const struct {
    const char* pcNew;
    const char* pcType;
    const char* pcComponent;
  } Cases[] = {{"Drawing", "CATDrawing", "CATDrawing"},
               {"Catalog", "catalog", "catalog"},
               {"Process", "CATProcess", "CATProcess"},
               {"Part", "CATPart", "CATDocument"},
               {"Product", "CATProduct", "CATDocument"}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcType);
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(CATDocumentServices::New(Case.pcNew, pDocument), S_OK);
    ASSERT_NE(pDocument, nullptr);
    EXPECT_STREQ(pDocument->GetMetaObject()->GetClassName(), Case.pcComponent);
    EXPECT_EQ(pDocument->GetType(), Case.pcType);
    EXPECT_TRUE(pDocument->IsAKindOf("CATDocument"));
    EXPECT_TRUE(!!CATIDocRoots_var(pDocument));
    // The suffix spells the type, as in "kind.CATDrawing" or "kind.catalog".
    const std::string Path = File(std::string("kind.") + Case.pcType);
    ASSERT_EQ(CATDocumentServices::SaveAs(*pDocument, Path.c_str()), S_OK);
    // With the document gone from the session, the open below has to build a new one from the
    // file, so the checks after it test the reading and not the first object.
    ASSERT_EQ(CATDocumentServices::Remove(*pDocument), S_OK);
    CATDocument* pRead = nullptr;
    ASSERT_EQ(CATDocumentServices::OpenDocument(Path.c_str(), pRead), S_OK);
    ASSERT_NE(pRead, nullptr);
    EXPECT_STREQ(pRead->GetMetaObject()->GetClassName(), Case.pcComponent);
    EXPECT_EQ(pRead->GetType(), Case.pcType);
    EXPECT_EQ(CATDocumentServices::Remove(*pRead), S_OK);
  }
}

TEST_F(ProgramTypes, SaveAndSaveAsGoThroughTheProgramsPersistenceAndAThrownErrorFailsThem) {
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(CATDocumentServices::New("TSTDocument", pDocument), S_OK);
  const std::string path = File("a.TSTDoc");
  // Drops the Init that New has logged, so the comparison below holds the two saves alone.
  g_calls.clear();
  ASSERT_EQ(CATDocumentServices::SaveAs(*pDocument, path.c_str()), S_OK);
  EXPECT_EQ(pDocument->StorageName(), path.c_str());
  ASSERT_EQ(CATDocumentServices::Save(*pDocument), S_OK);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"SaveAs " + Last(path) + " TRUE", "Save"}));

  g_throwOnSave = true;
  // This path gets no file: the extension throws before it writes. Both the failed SaveAs and the
  // failed Save must come back as E_FAIL, not as an exception.
  const std::string other = File("b.TSTDoc");
  EXPECT_EQ(CATDocumentServices::SaveAs(*pDocument, other.c_str()), E_FAIL);
  EXPECT_EQ(pDocument->StorageName(), path.c_str()) << "the storage name stays";
  EXPECT_EQ(CATDocumentServices::Save(*pDocument), E_FAIL);
}

TEST_F(ProgramTypes, OpenAsksTheExitThenLoadsAndInitialisesAFileOfTheProgramsType) {
  CATDocument* pWarmUp = nullptr;
  ASSERT_EQ(CATDocumentServices::New("TSTDocument", pWarmUp), S_OK);
  const std::string path = File("c.TSTDoc", "PK not a stand-in file");
  g_calls.clear();
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(CATDocumentServices::Open(path.c_str(), pDocument), S_OK);
  ASSERT_NE(pDocument, nullptr);
  // The order matters: the exit can still refuse before the load, and Init comes after Load, on a
  // document already read. The 0 after the file name is the read-only argument.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"OnOpen " + Last(path) + " 00", "Load " + Last(path) + " 0", "Init"}));
  EXPECT_STREQ(pDocument->GetLateType(), "TSTDoc");
  EXPECT_EQ(pDocument->GetSession(), CATSession::Current());

  // Already in the session: neither the exit nor the load runs again.
  g_calls.clear();
  CATDocument* pAgain = nullptr;
  ASSERT_EQ(CATDocumentServices::Open(path.c_str(), pAgain), S_OK);
  EXPECT_EQ(pAgain, pDocument);
  EXPECT_TRUE(g_calls.empty());

  // A load that throws leaves nothing in the session.
  g_throwOnLoad = true;
  const std::string broken = File("d.TSTDoc", "PK");
  // The warm-up document and the one opened above are in the session here; the failed open must
  // not add a third.
  const int count = CATSession::Current()->GetDocumentCount();
  CATDocument* pBroken = nullptr;
  EXPECT_EQ(CATDocumentServices::Open(broken.c_str(), pBroken), E_FAIL);
  EXPECT_EQ(pBroken, nullptr);
  EXPECT_EQ(CATSession::Current()->GetDocumentCount(), count);
}

TEST_F(ProgramTypes, AFailingExitStopsTheOpenBeforeAnythingIsRead) {
  const std::string refused = File("refused.TSTDoc", "PK");
  CATDocument* pDocument = nullptr;
  EXPECT_EQ(CATDocumentServices::Open(refused.c_str(), pDocument), E_FAIL);
  EXPECT_EQ(pDocument, nullptr);
  // The log ends with the exit's own line, so neither Load nor Init was reached after the refusal.
  EXPECT_EQ(g_calls, std::vector<std::string>{"OnOpen " + Last(refused) + " 00"});
  // Files of no program's type are not documents.
  const std::string text = File("plain.txt", "hello");
  EXPECT_EQ(CATDocumentServices::Open(text.c_str(), pDocument), E_FAIL);
}

}  // namespace
