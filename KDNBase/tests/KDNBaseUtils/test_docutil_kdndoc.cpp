// The documents of PDM windows: the placeholder file and its number, the
// throw-away first document, the window handed out, rep-node containers and
// the list of PDM-window documents of the session.
//
// The program's own document type (the model library, loaded through the
// dictionary) opens the placeholder files itself; its windows belong to other
// layers: the tests register a minimal "KDNDoc" type (new name "KDNDocument")
// that counts new documents, and make the windows of its documents answer
// KDNIKdnFrmWindow, as the real ones do.

#include <filesystem>
#include <string>
#include <vector>

#include "KDNStubKdnFrmWindow.h"
#include "CATDocumentType.h"
#include "CATIIniInteractiveSession.h"
#include "CATMetaClass.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIRepNodeCont.h"
#include "KDNStubRepNodeCont.h"

namespace {

using kdn_test::Outcome;

// The program's document type, reduced to what the document services rely
// on: new documents of it can be made; it counts them.
class KdnDocTestType : public CATDocumentType {
 public:
  HRESULT InitNew(CATDocument&) override {
    ++s_iNewCount;
    return S_OK;
  }
  HRESULT Read(CATDocument&, const CATDocumentRecords&, const CATUnicodeString&) override { return S_OK; }
  HRESULT Write(CATDocument&, CATDocumentRecords&) override { return S_OK; }
  inline static int s_iNewCount = 0;
};

bool IsKdnDocWindow(CATBaseUnknown* pWindowObject) {
  CATFrmWindow* pWindow = dynamic_cast<CATFrmWindow*>(pWindowObject);
  CATFrmEditor* pEditor = pWindow ? pWindow->GetEditor() : nullptr;
  CATDocument* pDocument = pEditor ? pEditor->GetDocument() : nullptr;
  return pDocument && pDocument->GetType() == "KDNDoc";
}

}  // namespace

// A rep-node container that does nothing.
class KdnDocTestRepNodeCont : public KDNStubRepNodeCont {
  CATDeclareClass;
};
CATImplementClass(KdnDocTestRepNodeCont, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNodeCont, KdnDocTestRepNodeCont);

// The PDM-window data of the windows of "KDNDoc" documents (only those answer
// KDNIKdnFrmWindow): the container the window holds.
class KdnDocTestWindow : public KDNStubKdnFrmWindow {
  CATDeclareClass;
};
CATImplementClass(KdnDocTestWindow, DataExtension, CATBaseUnknown, CATFrmWindow);
static const int kKdnDocTestWindowRegistered = (CATRegisterClassInterface(
    KdnDocTestWindow::MetaObject(), IID_KDNIKdnFrmWindow,
    [](CATBaseUnknown* p) -> void* {
      KdnDocTestWindow* pExtension = dynamic_cast<KdnDocTestWindow*>(p);
      if (!pExtension || !IsKdnDocWindow(pExtension->GetImpl())) return nullptr;
      return static_cast<void*>(static_cast<KDNIKdnFrmWindow*>(pExtension));
    }), 0);

namespace {

class DocUtilKdnDoc : public KDNDocUtilTest {
 protected:
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    CATDocumentType::Register("KDNDoc", "KDNDocument", new KdnDocTestType());
    KdnDocTestType::s_iNewCount = 0;
  }

  // The placeholder of the next call as the process's counter names it.
  static std::string NextName(int iAhead = 1) { return std::to_string(KDNDocUtilKdnDocTestAccess::DocIndex() + iAhead) + ".KDNDoc"; }

  // The files of the exchange folder whose name ends with ".KDNDoc".
  std::vector<std::string> Placeholders() const {
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(m_ExMap)) {
      const std::string Name = Entry.path().filename().string();
      if (Name.size() > 7 && Name.compare(Name.size() - 7, 7, ".KDNDoc") == 0) Names.push_back(Name);
    }
    return Names;
  }

  // The path of the placeholder the next call claims: the program's own
  // document type opens it as a document of its own.
  std::string NextPlaceholderPath(int iAhead = 1) const { return ExMapPath(NextName(iAhead).c_str()); }
  // The document a window shows.
  static CATDocument* DocumentOf(CATFrmWindow* pWindow) {
    return pWindow && pWindow->GetEditor() ? pWindow->GetEditor()->GetDocument() : nullptr;
  }
  static std::string StorageNameOf(CATDocument* pDocument) {
    return pDocument ? pDocument->StorageName().ConvertToStdString() : std::string("<none>");
  }
};

TEST_F(DocUtilKdnDoc, FirstUseMakesAndClosesOneDocumentThenOpensThePlaceholderAndDeletesIt) {
  Interactive();
  KDNDocUtilKdnDocTestAccess::FirstOpened() = FALSE;
  const int iIndexBefore = KDNDocUtilKdnDocTestAccess::DocIndex();
  const std::string Placeholder = NextPlaceholderPath();
  const int iNewBefore = KdnDocTestType::s_iNewCount;

  KDNIKdnFrmWindow_var spIKdnFrmWindow;
  CATIEditor_var spIEditor;
  CATFrmWindow* pFrmWindow = nullptr;
  EXPECT_EQ(Outcome(KDNDocUtil::CreateNewKdnDocument(&spIKdnFrmWindow, &spIEditor, &pFrmWindow)), "ok");

  EXPECT_EQ(KDNDocUtilKdnDocTestAccess::DocIndex(), iIndexBefore + 1);
  EXPECT_EQ(KdnDocTestType::s_iNewCount, iNewBefore + 1) << "one throw-away document";
  EXPECT_TRUE(KDNDocUtilKdnDocTestAccess::FirstOpened());
  EXPECT_TRUE(Placeholders().empty()) << "the placeholder is deleted";
  ASSERT_NE(pFrmWindow, nullptr);
  EXPECT_EQ(pFrmWindow, CurrentWindow());
  CATDocument* pOpened = DocumentOf(pFrmWindow);
  EXPECT_EQ(StorageNameOf(pOpened), Placeholder);
  ASSERT_NE(pOpened, nullptr);
  EXPECT_EQ("KDNDoc", pOpened->GetType().ConvertToStdString());
  EXPECT_TRUE(!!spIKdnFrmWindow);
  ASSERT_TRUE(!!spIEditor);
  EXPECT_EQ(spIEditor->GetEditor()->GetDocument(), pOpened);
  // Only the opened document stays: the throw-away one was closed.
  CATListPtrCATDocument KdnDocs;
  EXPECT_EQ(Outcome(KDNDocUtilKdnDocTestAccess::GetKdnDocumentsInSession(&KdnDocs)), "ok");
  EXPECT_EQ(KdnDocs.Size(), 1);

  // The second call neither makes nor closes a throw-away document; with no
  // outputs asked for it still opens its window.
  const int iWindows = CATFrmLayout::GetCurrentLayout()->GetWindowCount();
  EXPECT_EQ(Outcome(KDNDocUtil::CreateNewKdnDocument(nullptr, nullptr, nullptr)), "ok");
  EXPECT_EQ(KdnDocTestType::s_iNewCount, iNewBefore + 1) << "no further document made";
  EXPECT_EQ(KDNDocUtilKdnDocTestAccess::DocIndex(), iIndexBefore + 2);
  EXPECT_EQ(CATFrmLayout::GetCurrentLayout()->GetWindowCount(), iWindows + 1);
  EXPECT_TRUE(Placeholders().empty());
}

TEST_F(DocUtilKdnDoc, AFailingFirstUseIsRetriedByTheNextCallUnderTheNextNumberAndLeavesNoPlaceholder) {
  // Batch mode: the interactive session makes no documents.
  KDNDocUtilKdnDocTestAccess::FirstOpened() = FALSE;
  const int iIndexBefore = KDNDocUtilKdnDocTestAccess::DocIndex();
  EXPECT_EQ(Outcome(KDNDocUtil::CreateNewKdnDocument(nullptr, nullptr, nullptr)),
            "HResultFailedERR_1001 pIIniInteractiveSession->New");
  EXPECT_EQ(KDNDocUtilKdnDocTestAccess::DocIndex(), iIndexBefore + 1);
  EXPECT_FALSE(KDNDocUtilKdnDocTestAccess::FirstOpened());
  EXPECT_TRUE(Placeholders().empty());

  // Interactive: New and Close are tried again and now succeed, and the
  // placeholder opens.
  Interactive();
  const std::string Placeholder = NextPlaceholderPath();
  CATFrmWindow* pFrmWindow = nullptr;
  EXPECT_EQ(Outcome(KDNDocUtil::CreateNewKdnDocument(nullptr, nullptr, &pFrmWindow)), "ok");
  EXPECT_EQ(KDNDocUtilKdnDocTestAccess::DocIndex(), iIndexBefore + 2);
  EXPECT_TRUE(KDNDocUtilKdnDocTestAccess::FirstOpened());
  EXPECT_TRUE(Placeholders().empty());
  EXPECT_EQ(StorageNameOf(DocumentOf(pFrmWindow)), Placeholder);
  EXPECT_EQ(SessionCount(), 1) << "the throw-away document is closed";
}

TEST_F(DocUtilKdnDoc, PlaceholdersOfOtherSessionsAreNeitherOverwrittenNorDeleted) {
  Interactive();
  KDNDocUtilKdnDocTestAccess::FirstOpened() = TRUE;
  // Another session sharing the exchange folder holds the next two numbers.
  const std::string Taken1 = NextName(1), Taken2 = NextName(2), Own = NextName(3);
  WriteExMapFile(Taken1, "other session 1");
  WriteExMapFile(Taken2, "other session 2");
  const int iIndexBefore = KDNDocUtilKdnDocTestAccess::DocIndex();
  // The number this call can claim opens as a document.
  const std::string OwnPath = ExMapPath(Own.c_str());

  CATFrmWindow* pFrmWindow = nullptr;
  EXPECT_EQ(Outcome(KDNDocUtil::CreateNewKdnDocument(nullptr, nullptr, &pFrmWindow)), "ok");
  EXPECT_EQ(KDNDocUtilKdnDocTestAccess::DocIndex(), iIndexBefore + 3);
  ASSERT_NE(pFrmWindow, nullptr);
  EXPECT_EQ(StorageNameOf(DocumentOf(pFrmWindow)), OwnPath);
  EXPECT_EQ(ReadExMapFile(Taken1), "other session 1");
  EXPECT_EQ(ReadExMapFile(Taken2), "other session 2");
  EXPECT_FALSE(std::filesystem::exists(OwnPath));
}

TEST_F(DocUtilKdnDoc, AWindowThatIsNoPdmWindowFailsAndTheDocumentStaysOpen) {
  Interactive();
  KDNDocUtilKdnDocTestAccess::FirstOpened() = TRUE;
  // A Part document stored under the next placeholder name: the window the
  // open shows is a Part window.
  const std::string Path = ExMapPath(NextName().c_str());
  CATDocument* pPart = NewDoc("Part", "P1");
  ASSERT_EQ(CATDocumentServices::SaveAs(*pPart, Path.c_str()), S_OK);
  std::filesystem::remove(Path);

  KDNIKdnFrmWindow_var spIKdnFrmWindow;
  EXPECT_EQ(Outcome(KDNDocUtil::CreateNewKdnDocument(&spIKdnFrmWindow, nullptr, nullptr)),
            "NoInterfaceERR_1002 *pspIKdnFrmWindow");
  EXPECT_TRUE(!spIKdnFrmWindow);
  ASSERT_NE(CurrentWindow(), nullptr);
  EXPECT_EQ(CurrentWindow()->GetEditor()->GetDocument(), pPart);
  EXPECT_TRUE(Placeholders().empty());
}

TEST_F(DocUtilKdnDoc, RepNodeContainerOfAWindow) {
  Interactive();
  CATDocument* pKdnDoc = NewDoc("KDNDocument");
  CATFrmWindow* pKdnWindow = ShowInWindow(pKdnDoc);
  CATFrmWindow* pPartWindow = ShowInWindow(NewDoc("Part", "P1"));
  KDNIRepNodeCont_var spIRepNodeCont;

  EXPECT_EQ(Outcome(KDNDocUtil::GetRepNodeContainer(nullptr, &spIRepNodeCont)),
            kdn_test::kAssertionFailed + "pKdnFrmWindow != NULL");
  EXPECT_EQ(Outcome(KDNDocUtil::GetRepNodeContainer(pPartWindow, &spIRepNodeCont)),
            "NoInterfaceERR_1002 spIKdnFrmWindow");
  EXPECT_EQ(Outcome(KDNDocUtil::GetRepNodeContainer(pKdnWindow, &spIRepNodeCont)), "fail")
      << "a PDM window without container";
  EXPECT_TRUE(!spIRepNodeCont);

  KdnDocTestRepNodeCont* pCont = new KdnDocTestRepNodeCont();
  KDNIRepNodeCont_var spIHeld(static_cast<KDNIRepNodeCont*>(pCont));
  pCont->Release();
  KDNIKdnFrmWindow_var spIKdnFrmWindow(pKdnWindow);
  ASSERT_TRUE(!!spIKdnFrmWindow);
  spIKdnFrmWindow->SetRepNodeContainer(&spIHeld);
  EXPECT_EQ(Outcome(KDNDocUtil::GetRepNodeContainer(pKdnWindow, &spIRepNodeCont)), "ok");
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(spIRepNodeCont, spIHeld));
}

TEST_F(DocUtilKdnDoc, NewRepNodeContainerIsMadeByNameOrFailsWithTheCreationError) {
  EXPECT_EQ(Outcome(KDNDocUtil::CreateRepNodeContainer(nullptr)),
            kdn_test::kAssertionFailed + "pspIRepNodeCont != NULL");
  KDNIRepNodeCont_var spIRepNodeCont;
  const HRESULT hr = KDNDocUtil::CreateRepNodeContainer(&spIRepNodeCont);
  if (FAILED(hr)) {
    // The late type is not available to this program (yet): the creation's
    // failure is reported, the handle stays empty.
    EXPECT_EQ(Outcome(hr), "HResultFailedERR_1001 ::CATInstantiateComponent");
    EXPECT_TRUE(!spIRepNodeCont);
  } else {
    // Made: the caller's handle is the only owner, no window holds it.
    ASSERT_TRUE(!!spIRepNodeCont);
    CATBoolean bInWindow = TRUE;
    EXPECT_EQ(spIRepNodeCont->KdnFrmWindowPtrIsSet(&bInWindow), S_OK);
    EXPECT_FALSE(bInWindow);
  }
}

TEST_F(DocUtilKdnDoc, KdnDocumentsOfTheSessionInSessionOrder) {
  CATDocument* pKdn1 = NewDoc("KDNDocument");
  NewDoc("Part", "P1");
  CATDocument* pKdn2 = NewDoc("KDNDocument");
  NewDoc("Product", "A1");

  CATListPtrCATDocument List;
  List.Append(NewDoc("Drawing"));  // emptied first
  EXPECT_EQ(Outcome(KDNDocUtilKdnDocTestAccess::GetKdnDocumentsInSession(&List)), "ok");
  ASSERT_EQ(List.Size(), 2);
  EXPECT_EQ(List[1], pKdn1);
  EXPECT_EQ(List[2], pKdn2);

  EXPECT_EQ(Outcome(KDNDocUtilKdnDocTestAccess::GetKdnDocumentsInSession(nullptr)),
            kdn_test::kAssertionFailed + "pKdnDocumentsInSession != NULL");
  // A document without identifier ends the walk; what was found stays.
  pKdn2->SetHasDocId(FALSE);
  EXPECT_EQ(Outcome(KDNDocUtilKdnDocTestAccess::GetKdnDocumentsInSession(&List)), "HResultFailedERR_1001 pDocument->GetDocId");
  ASSERT_EQ(List.Size(), 1);
  EXPECT_EQ(List[1], pKdn1);
}

}  // namespace
