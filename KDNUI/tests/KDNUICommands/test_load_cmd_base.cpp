// The load command base: the settings it reads once, its load context, the
// mode setters, the quick session save at its end, and the opening of a
// downloaded file from the exchange folder with its registration.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATDlgNotifyDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATIEditor.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIDocRoots.h"
#include "CATIProduct.h"
#include "CATMetaClass.h"
#include "KDNContextUtil.h"
#include "KDNDocUtil.h"
#include "KDNHtUtil.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNLinkedProductFake.h"
#include "KDNLoadCmdTestFixture.h"
#include "KDNLoadManager.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNSyncUtil.h"
#include "KDNTestSupport.h"

// A product linked to the PDM window that records the highlights asked of
// it ("structure <make current> <flag>", "file <make current> <flag>") and
// answers them as told.
class KDNLoadHighlightTestProduct : public KDNLinkedProductFake {
  CATDeclareClass;

 public:
  static CATIProduct_var New(std::vector<std::string>* pCalls, bool bHighlights) {
    KDNLoadHighlightTestProduct* pProduct = new KDNLoadHighlightTestProduct;
    pProduct->m_pCalls = pCalls;
    pProduct->m_bHighlights = bHighlights;
    return Hold(pProduct, "PN-H", "PN-H");
  }
  HRESULT HighlightProdStrucNode(CATBoolean b1, CATBoolean b2, CATFrmWindow**) override {
    return Record("structure", b1, b2);
  }
  HRESULT HighlightCatiaFileNode(CATBoolean b1, CATBoolean b2, CATFrmWindow**) override {
    return Record("file", b1, b2);
  }

 private:
  HRESULT Record(const char* pcWhat, CATBoolean b1, CATBoolean b2) {
    m_pCalls->push_back(std::string(pcWhat) + " " + std::to_string(b1 ? 1 : 0) + " " + std::to_string(b2 ? 1 : 0));
    return m_bHighlights ? S_OK : E_FAIL;
  }
  std::vector<std::string>* m_pCalls = nullptr;
  bool m_bHighlights = true;
};
CATImplementClass(KDNLoadHighlightTestProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, KDNLoadHighlightTestProduct);
CATImplementBOA(KDNILinkToKdn, KDNLoadHighlightTestProduct);

// A product without link to the PDM window.
class KDNLoadUnlinkedTestProduct : public KDNProductFake {
  CATDeclareClass;

 public:
  static CATIProduct_var New() { return Hold(new KDNLoadUnlinkedTestProduct, "PN-U"); }
};
CATImplementClass(KDNLoadUnlinkedTestProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, KDNLoadUnlinkedTestProduct);

namespace {

using kdn_test::Outcome;

// The two prevention switches by the settings' values: only the exact
// "false" switches one off; the per-file lines in the performance log only
// with the exact "true".
TEST_F(KDNLoadCmdPeerTest, OnlyTheExactValueFalseSwitchesAPreventionOff) {
  struct Row {
    const char* pcValue;
    bool bPrevent;
    bool bLogFilesInPerfLog;
  };
  for (const Row& Case : {Row{nullptr, true, false}, Row{"false", false, false}, Row{"FALSE", true, false},
                          Row{"no", true, false}, Row{"TRUE", true, false}, Row{"true", true, true}}) {
    SCOPED_TRACE(Case.pcValue ? Case.pcValue : "(absent)");
    ASSERT_NO_FATAL_FAILURE(ReloadSchema(Case.pcValue ? Setting("PreventUnnecessaryDownloads", Case.pcValue) +
                                                            Setting("PreventUnnecessaryExpands", Case.pcValue) +
                                                            Setting("LogPdmUpdFileInfoInPerfLog", Case.pcValue)
                                                      : std::string()));
    KDNTestLoadCmd* pCmd = NewCmd();
    EXPECT_EQ(Case.bPrevent, pCmd->m_bPreventUnnecessaryDownloads != 0);
    EXPECT_EQ(Case.bPrevent, pCmd->m_bPreventUnnecessaryExpands != 0);
    EXPECT_EQ(Case.bLogFilesInPerfLog, pCmd->m_bLogPdmUpdFileInfoInPerfLog != 0);
  }
}

// A fresh command: its own new context, the mode "open the file alone", every
// other switch off; a nested command shares the context it is given.
TEST_F(KDNLoadCmdPeerTest, AFreshCommandOwnsANewContextAndANestedOneSharesIt) {
  // A new load starts with no reference product counted as synchronised.
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("PART-1", CATBaseUnknown_var(), KDNSyncUtil::m_ProcessedRefProdsHt));
  KDNTestLoadCmd* pCmd = NewCmd();
  EXPECT_EQ(0, KDNSyncUtil::m_ProcessedRefProdsHt->Size());
  ASSERT_TRUE(!!pCmd->GetLoadCtx());
  EXPECT_EQ(OPEN_FILE, pCmd->m_LoadMode);
  for (unsigned char bFlag : {pCmd->m_bInsertMode, pCmd->m_bReplaceMode, pCmd->m_bReviseMode,
                              pCmd->m_bReplaceAllInstances, pCmd->m_bLoadFileWithLinks, pCmd->m_bLoadFileWithDrawing,
                              pCmd->m_bAddTempMode, pCmd->m_bCalledByScript, pCmd->IsCalledByToCatia()})
    EXPECT_EQ(0, bFlag);
  KDNTestLoadCmd* pOther = NewCmd();
  EXPECT_FALSE(pOther->GetLoadCtx() == pCmd->GetLoadCtx());
  KDNTestLoadCmd* pNested = NewCmd(pCmd->GetLoadCtx());
  EXPECT_TRUE(pNested->GetLoadCtx() == pCmd->GetLoadCtx());
  m_Commands.push_back(new KDNTestLoadCmd(KDNILoadCtx_var(), TRUE, TRUE));
  EXPECT_EQ(1, m_Commands.back()->m_bSkipAddPrefixToExMapFiles);
  EXPECT_EQ(1, m_Commands.back()->m_bSkipRemovePrefixFromExMapFiles);
}

// The insert and replace setters refuse a null product and change nothing;
// with a product they switch their mode on.
TEST_F(KDNLoadCmdPeerTest, InsertAndReplaceNeedAProduct) {
  KDNTestLoadCmd* pCmd = NewCmd();
  CATError::CATCleanLastError();
  EXPECT_EQ("NoInterfaceERR_1002 spIProductOnSelectedNode", Outcome(pCmd->SetReplaceMode(CATIProduct_var(), TRUE)));
  EXPECT_EQ("NoInterfaceERR_1002 spIProductOnSelectedNode", Outcome(pCmd->SetInsertMode(CATIProduct_var())));
  EXPECT_EQ(0, pCmd->m_bReplaceMode);
  EXPECT_EQ(0, pCmd->m_bReplaceAllInstances);
  EXPECT_EQ(0, pCmd->m_bInsertMode);
  EXPECT_TRUE(!pCmd->m_spIProductOnSelectedNode);

  CATDocument* pProduct = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pProduct));
  CATIProduct_var spRoot;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::GetDocumentRootProduct(*pProduct, &spRoot)));
  EXPECT_EQ("ok", Outcome(pCmd->SetReplaceMode(spRoot, TRUE)));
  EXPECT_EQ(1, pCmd->m_bReplaceMode);
  EXPECT_EQ(1, pCmd->m_bReplaceAllInstances);
  EXPECT_TRUE(pCmd->m_spIProductOnSelectedNode == spRoot);
  pCmd->SetLoadMode(OPEN_CATALOG);
  EXPECT_EQ(OPEN_CATALOG, pCmd->m_LoadMode);
  EXPECT_EQ(S_OK, CATDocumentServices::Remove(*pProduct));
}

// With "QuickSaveLocalKdnSession" "true" the end of a load command saves the
// client session into the exchange folder; without it nothing is saved.
TEST_F(KDNLoadCmdPeerTest, TheEndOfALoadSavesTheSessionQuicklyWhenAsked) {
  CATApplicationFrame::CreateFrame();
  delete new KDNTestLoadCmd();
  EXPECT_EQ("<none>", Content("KDNSessionContent.kdn"));
  ASSERT_NO_FATAL_FAILURE(ReloadSchema(Setting("QuickSaveLocalKdnSession", "true")));
  delete new KDNTestLoadCmd();
  EXPECT_NE("<none>", Content("KDNSessionContent.kdn"));
  CATApplication::MainApplication()->RunUntilIdle();
  CATApplicationFrame::DeleteFrame();
}

// A downloaded file opened from the exchange folder: read-only by the PDM
// permission only while "setReadOnly" is on, and registered in the load
// registry unless the load is a temporary one.
class LoadOpen : public KDNLoadCmdPeerTest {
 protected:
  void SetUp() override {
    CATApplicationFrame::CreateFrame();
    KDNLoadCmdPeerTest::SetUp();
  }
  void TearDown() override {
    for (CATDocument* pDocument : m_Opened) CATDocumentServices::Remove(*pDocument);
    KDNLoadCmdPeerTest::TearDown();
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
  }
  // A part document saved as the exchange-folder file of the key.
  void PartFile(const std::string& iKey) {
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, ExMapFile(iKey + ".CATPart").c_str()));
    ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pDocument));
  }
  // Opens the file object; its document, null on failure.
  CATDocument* Open(KDNTestLoadCmd* pCmd, const CATBaseUnknown_var& spFile, std::string* pOutcome) {
    CATIEditor_var spEditor;
    KDNIPsnFrmWindow_var spWindow;
    *pOutcome = Outcome(pCmd->OpenFileInExMap(KDNIPdmNode_var(spFile), &spEditor, &spWindow, FALSE));
    if (!spEditor || !spEditor->GetEditor()) return nullptr;
    m_Opened.push_back(spEditor->GetEditor()->GetDocument());
    return m_Opened.back();
  }
  // Inserts the file object below the product with a command of its own.
  std::string Insert(const CATIProduct_var& spRoot, const CATBaseUnknown_var& spFile, CATIEditor_var* pspEditor) {
    KDNTestLoadCmd* pCmd = NewCmd();
    const std::string Set = Outcome(pCmd->SetInsertMode(spRoot));
    if (Set != "ok") return Set;
    KDNIPsnFrmWindow_var spWindow;
    return Outcome(pCmd->OpenFileInExMap(KDNIPdmNode_var(spFile), pspEditor, &spWindow, FALSE));
  }
  // Whether the registry knows the file object of the key.
  static bool Registered(const std::string& iKey) {
    KDNIPdmNode_var spFile;
    const HRESULT hr = g_KDNLoadManager.GetPdmFileForPdmObjName(KDNIPdmUpdCtx_var(), (iKey + "/CATPart").c_str(),
                                                                &spFile, FALSE, LINK_INFO_DEFAULT);
    CATError::CATCleanLastError();
    return SUCCEEDED(hr) && !!spFile;
  }
  std::vector<CATDocument*> m_Opened;
};

TEST_F(LoadOpen, TheOpenedFileIsReadOnlyByPermissionAndRegistered) {
  struct Row {
    bool bSetReadOnly;
    const char* pcEditAllowed;
    bool bReadOnly;
  };
  int iRow = 0;
  for (const Row& Case : {Row{false, "false", false}, Row{true, "false", true}, Row{true, "true", false}}) {
    SCOPED_TRACE(iRow);
    const std::string Key = "R" + std::to_string(iRow++);
    ASSERT_NO_FATAL_FAILURE(ReloadSchema("", Case.bSetReadOnly ? "<setReadOnly value=\"true\"/>" : ""));
    const CATListValCATBaseUnknown_var Objects = Files({Key});
    KDNIPdmNode_var(Objects[1])->SetKdnInfoAttr("KdnIsEditAllowed", CATUnicodeString(Case.pcEditAllowed));
    ASSERT_NO_FATAL_FAILURE(PartFile(Key));
    std::string Result;
    CATDocument* pDocument = Open(NewCmd(), Objects[1], &Result);
    EXPECT_EQ("ok", Result);
    ASSERT_NE(nullptr, pDocument);
    EXPECT_EQ(Case.bReadOnly, pDocument->IsReadOnly() == TRUE);
    EXPECT_TRUE(Registered(Key));
  }
}

TEST_F(LoadOpen, ATemporaryLoadOpensWithoutRegisteringAndAMissingFileFails) {
  const CATListValCATBaseUnknown_var Objects = Files({"T", "M"});
  ASSERT_NO_FATAL_FAILURE(PartFile("T"));
  KDNTestLoadCmd* pCmd = NewCmd();
  pCmd->m_bAddTempMode = TRUE;
  std::string Result;
  EXPECT_NE(nullptr, Open(pCmd, Objects[1], &Result));
  EXPECT_EQ("ok", Result);
  EXPECT_FALSE(Registered("T"));

  CATError::CATCleanLastError();
  EXPECT_EQ(nullptr, Open(NewCmd(), Objects[2], &Result));
  EXPECT_NE("ok", Result);
  CATError::CATCleanLastError();
  EXPECT_FALSE(Registered("M"));
}

// A file name from PDM that is no plain file name of the exchange folder:
// nothing is opened (plain or temporary load, "../T.CATPart" would open the
// file beside the folder) and the user learns which name was refused.
TEST_F(LoadOpen, AFileNameFromPdmThatIsNoPlainFileNameIsRefused) {
  const CATListValCATBaseUnknown_var Objects = Files({"E"});
  ASSERT_NO_FATAL_FAILURE(PartFile("T"));
  for (const char* pcName : {"../T.CATPart", "sub/T.CATPart"}) {
    KDNIPdmNode_var(Objects[1])->SetKdnInfoAttr(KDNPdmSessionUtil::GetFileNameAttr(), CATUnicodeString(pcName));
    for (const bool bTemporary : {false, true}) {
      SCOPED_TRACE(std::string(pcName) + (bTemporary ? " (temporary)" : ""));
      KDNTestLoadCmd* pCmd = NewCmd();
      pCmd->m_bAddTempMode = bTemporary ? TRUE : FALSE;
      std::string Result;
      EXPECT_EQ(nullptr, Open(pCmd, Objects[1], &Result));
      EXPECT_EQ(std::string("KDNMessageUtil.FileNameFromPdmNotAllowed_1441 ") + pcName, Result);
      EXPECT_FALSE(Registered("E"));
    }
  }
}

// Insert mode: the downloaded part goes below the selected product and is
// recorded in the load registry.
TEST_F(LoadOpen, InsertModePutsThePartBelowTheSelectedProduct) {
  const CATListValCATBaseUnknown_var Objects = Files({"I"});
  ASSERT_NO_FATAL_FAILURE(PartFile("I"));
  CATDocument* pProduct = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pProduct));
  m_Opened.push_back(pProduct);
  CATIProduct_var spRoot;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::GetDocumentRootProduct(*pProduct, &spRoot)));
  CATIEditor_var spEditor;
  EXPECT_EQ("ok", Insert(spRoot, Objects[1], &spEditor));
  EXPECT_EQ(1, spRoot->GetChildrenCount());
  EXPECT_TRUE(!!spEditor);
  EXPECT_TRUE(Registered("I"));
}

// With "openInsertAndReplaceDocsInWindow" the part is first opened in a
// window of its own; that window is closed after the insert and the
// assembly's window stays.
TEST_F(LoadOpen, TheWindowOpenedForTheInsertIsTheOneClosed) {
  ASSERT_NO_FATAL_FAILURE(ReloadSchema("", "<openInsertAndReplaceDocsInWindow value=\"true\"/>"));
  const CATListValCATBaseUnknown_var Objects = Files({"W"});
  ASSERT_NO_FATAL_FAILURE(PartFile("W"));
  CATDocument* pProduct = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pProduct));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pProduct, ExMapFile("ASM.CATProduct").c_str()));
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pProduct));
  CATIEditor_var spAsmEditor;
  KDNIPsnFrmWindow_var spAsmWindow;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::OpenDocumentInNewWindow(ExMapFile("ASM.CATProduct").c_str(), &spAsmEditor,
                                                              &spAsmWindow, FALSE, FALSE)));
  ASSERT_TRUE(!!spAsmEditor && !!spAsmWindow);
  m_Opened.push_back(spAsmEditor->GetEditor()->GetDocument());
  CATFrmWindow* pAsmWindow = nullptr;
  ASSERT_EQ(S_OK, spAsmWindow->GetFrmWindowPtr(&pAsmWindow));
  ASSERT_NE(nullptr, pAsmWindow);
  CATIProduct_var spRoot;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::GetRootProductFromEditor(spAsmEditor, &spRoot)));
  CATIEditor_var spEditor;
  EXPECT_EQ("ok", Insert(spRoot, Objects[1], &spEditor));
  EXPECT_EQ(1, spRoot->GetChildrenCount());
  const CATListPtrCATFrmWindow Windows = CATFrmLayout::GetCurrentLayout()->GetWindowList();
  ASSERT_EQ(1, Windows.Size());
  EXPECT_EQ(pAsmWindow, Windows[1]);
  EXPECT_TRUE(Registered("W"));
  CATDocument* pPart = nullptr;
  if (SUCCEEDED(CATDocumentServices::GetDocumentInSession(ExMapFile("W.CATPart").c_str(), pPart)) && pPart)
    m_Opened.push_back(pPart);
  CATError::CATCleanLastError();
}

// Replace of an instance whose part number two instances share: the user
// is asked; No replaces the selected instance only, Yes both.
TEST_F(LoadOpen, ReplaceAsksBeforeReplacingEveryInstanceOfThePartNumber) {
  struct Row {
    int iAnswer;
    int iReplaced;
  };
  int iRow = 0;
  for (const Row& Case : {Row{CATDlgNotifyDriver::No, 1}, Row{CATDlgNotifyDriver::Yes, 2}}) {
    SCOPED_TRACE(Case.iAnswer);
    const std::string Key = "N" + std::to_string(iRow++);
    const CATListValCATBaseUnknown_var Objects = Files({Key});
    ASSERT_NO_FATAL_FAILURE(PartFile(Key));
    CATDocument* pProduct = nullptr;
    CATDocument* pOldPart = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pProduct));
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pOldPart));
    m_Opened.push_back(pProduct);
    m_Opened.push_back(pOldPart);
    CATIProduct_var spRoot, spOldReference;
    ASSERT_EQ("ok", Outcome(KDNDocUtil::GetDocumentRootProduct(*pProduct, &spRoot)));
    ASSERT_EQ("ok", Outcome(KDNDocUtil::GetDocumentRootProduct(*pOldPart, &spOldReference)));
    const CATIProduct_var spFirst = spRoot->AddProduct(spOldReference);
    spRoot->AddProduct(spOldReference);
    ASSERT_EQ(2, spRoot->GetChildrenCount());
    const CATUnicodeString usOldPartNumber = spOldReference->GetPartNumber();

    KDNTestLoadCmd* pCmd = NewCmd();
    ASSERT_EQ("ok", Outcome(pCmd->SetReplaceMode(spFirst, FALSE)));
    CATDlgNotifyDriver::QueueAnswer(Case.iAnswer);
    CATIEditor_var spEditor;
    KDNIPsnFrmWindow_var spWindow;
    EXPECT_EQ("ok", Outcome(pCmd->OpenFileInExMap(KDNIPdmNode_var(Objects[1]), &spEditor, &spWindow, FALSE)));
    EXPECT_EQ(1u, CATDlgNotifyDriver::TakeShownBoxes().size());
    int iOld = 0;
    CATListValCATBaseUnknown_var* pChildren = spRoot->GetChildren("CATIProduct");
    ASSERT_NE(nullptr, pChildren);
    for (int i = 1; i <= pChildren->Size(); i++)
      if (CATIProduct_var((*pChildren)[i])->GetPartNumber() == usOldPartNumber) iOld++;
    delete pChildren;
    EXPECT_EQ(2 - Case.iReplaced, iOld);
  }
}

// Replace of every instance: each open assembly window is searched without
// a question; every instance of the selected part number is replaced, in
// both windows, and an instance of another part stays.
TEST_F(LoadOpen, ReplaceOfEveryInstanceCoversEveryAssemblyWindowWithoutAsking) {
  const CATListValCATBaseUnknown_var Objects = Files({"R"});
  ASSERT_NO_FATAL_FAILURE(PartFile("R"));
  CATDocument* pOldPart = nullptr;
  CATDocument* pOtherPart = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pOldPart));
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pOtherPart));
  m_Opened.push_back(pOldPart);
  m_Opened.push_back(pOtherPart);
  CATIProduct_var spOldReference, spOtherReference;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::GetDocumentRootProduct(*pOldPart, &spOldReference)));
  ASSERT_EQ("ok", Outcome(KDNDocUtil::GetDocumentRootProduct(*pOtherPart, &spOtherReference)));
  std::vector<CATIProduct_var> Roots;
  for (const char* pcFile : {"ASM1.CATProduct", "ASM2.CATProduct"}) {
    CATDocument* pProduct = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pProduct));
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pProduct, ExMapFile(pcFile).c_str()));
    ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pProduct));
    CATIEditor_var spAsmEditor;
    KDNIPsnFrmWindow_var spAsmWindow;
    ASSERT_EQ("ok", Outcome(KDNDocUtil::OpenDocumentInNewWindow(ExMapFile(pcFile).c_str(), &spAsmEditor,
                                                                &spAsmWindow, FALSE, FALSE)));
    ASSERT_TRUE(!!spAsmEditor);
    m_Opened.push_back(spAsmEditor->GetEditor()->GetDocument());
    CATIProduct_var spRoot;
    ASSERT_EQ("ok", Outcome(KDNDocUtil::GetRootProductFromEditor(spAsmEditor, &spRoot)));
    spRoot->AddProduct(spOldReference);
    Roots.push_back(spRoot);
  }
  Roots[1]->AddProduct(spOtherReference);
  const CATUnicodeString usOldPartNumber = spOldReference->GetPartNumber();
  const CATUnicodeString usOtherPartNumber = spOtherReference->GetPartNumber();
  CATListValCATBaseUnknown_var* pFirstChildren = Roots[0]->GetChildren("CATIProduct");
  ASSERT_TRUE(pFirstChildren && pFirstChildren->Size() == 1);
  const CATIProduct_var spSelected((*pFirstChildren)[1]);
  delete pFirstChildren;

  KDNTestLoadCmd* pCmd = NewCmd();
  ASSERT_EQ("ok", Outcome(pCmd->SetReplaceMode(spSelected, TRUE)));
  CATIEditor_var spEditor;
  KDNIPsnFrmWindow_var spWindow;
  EXPECT_EQ("ok", Outcome(pCmd->OpenFileInExMap(KDNIPdmNode_var(Objects[1]), &spEditor, &spWindow, FALSE)));
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
  std::vector<std::string> Left;
  for (const CATIProduct_var& spRoot : Roots) {
    std::string Names;
    CATListValCATBaseUnknown_var* pChildren = spRoot->GetChildren("CATIProduct");
    ASSERT_NE(nullptr, pChildren);
    for (int i = 1; i <= pChildren->Size(); i++) {
      const CATUnicodeString usPartNumber = CATIProduct_var((*pChildren)[i])->GetPartNumber();
      Names += usPartNumber == usOldPartNumber ? "old " : usPartNumber == usOtherPartNumber ? "other " : "new ";
    }
    delete pChildren;
    Left.push_back(Names);
  }
  EXPECT_EQ((std::vector<std::string>{"new ", "other new "}), Left);
}

// A site whose CAD files may come from other authoring tools, imported from
// STEP: after a load, the document CATIA converted from an object's file is
// saved into the exchange folder under its own name. It is found by the
// file's name, else by the object's number; a CATIA file stays as it is, and
// so does everything imported from another format.
class LoadConverted : public LoadOpen {
 protected:
  std::string Switches() const override { return "<checkForCadOwner value=\"true\"/>"; }
  KDNSessionAttrs SiteSessionAttrs() const override {
    return {{"ImportExternalCadFormat", "stp"}, {"ExternalCadFormatAttr", "native_file"}};
  }
};

TEST_F(LoadConverted, TheConvertedDocumentIsSavedUnderItsName) {
  struct Row {
    const char* pcKey;
    const char* pcTool;
    const char* pcNativeFile;
    const char* pcItemNumber;
    bool bSaved;
    const char* pcImportFormat = "stp";
  };
  const Row Rows[] = {{"XA", "NX", "CONV-A.stp", "ITEM-A", true},
                      {"XB", "NX", "ELSEWHERE.stp", "CONV-B", true},
                      {"XC", "CATIA", "CONV-C.stp", "ITEM-C", false},
                      {"XD", "NX", "NOWHERE.stp", "NOBODY", false},
                      {"XE", "NX", "CONV-E.stp", "ITEM-E", false, "igs"}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcKey);
    ASSERT_EQ(S_OK, KDNStoreSession({{"ImportExternalCadFormat", r.pcImportFormat}}));
    const std::string Key = r.pcKey;
    // The document CATIA made of the object's file.
    const std::string Converted = std::string("CONV-") + Key.substr(1);
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
    m_Opened.push_back(pDocument);
    CATIDocRoots_var spRoots(pDocument);
    ASSERT_TRUE(!!spRoots);
    std::unique_ptr<CATListValCATBaseUnknown_var> pRoots(spRoots->GiveDocRoots());
    ASSERT_TRUE(pRoots && pRoots->Size() > 0);
    CATIProduct_var spRoot((*pRoots)[1]);
    ASSERT_TRUE(!!spRoot);
    spRoot->SetPartNumber(Converted.c_str());
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (m_pPeer->PeerFolder() + "/" + Converted + ".CATPart").c_str()));

    using kdn_response_xml::AttrXml;
    kdn_response_xml::Entries Info = {{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), Key + ".CATPart"},
                                      {KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "PN-" + Key},
                                      {"KdnHasFile", "true"},
                                      {"KdnPdmFileObjInfo", Key + "/CATPart"},
                                      {"KdnLastUpdate", kPdmDate}};
    const std::string Object = kdn_response_xml::ObjectXml(
        Key, "CATPart",
        kdn_response_xml::KdnInfoXml(Info) + AttrXml("authoring_tool", r.pcTool) +
            AttrXml("native_file", r.pcNativeFile) + AttrXml("item_number", r.pcItemNumber));
    CATIDOMDocument_var spResponse = kdn_test::ParseDocument(
        ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" + Object +
         "</function></response>")
            .c_str());
    CATListValCATBaseUnknown_var Read;
    ASSERT_EQ("ok", Outcome(m_spCont->UpdatePdmGraph(spResponse, &Read, nullptr, "function", FALSE, TRUE)));
    ASSERT_EQ(1, Read.Size());

    KDNTestLoadCmd* pCmd = NewCmd();
    EXPECT_EQ("ok", Outcome(pCmd->SaveConvertedExternalFiles(Read)));
    EXPECT_EQ(r.bSaved, Content(Converted + ".CATPart") != "<none>");
  }
}

// A product's PDM nodes highlighted from the load command: nothing without
// a PDM window or without a link; with both, the product-structure node is
// highlighted making its window current, then the file node without, and a
// failed highlight is no failure. No node at all is refused.
TEST_F(LoadOpen, TheProductsPdmNodesAreHighlightedInThePdmWindows) {
  KDNTestLoadCmd* pCmd = NewCmd();
  std::vector<std::string> Calls;
  EXPECT_EQ("ok", Outcome(pCmd->HighlightCorrespondingKdnNodes(KDNLoadHighlightTestProduct::New(&Calls, true))));
  EXPECT_EQ(std::vector<std::string>(), Calls) << "no PDM window";

  CATFrmWindow* pPdmWindow = nullptr;
  ASSERT_EQ(S_OK, KDNDocUtil::CreateNewKdnDocument(nullptr, nullptr, &pPdmWindow));
  ASSERT_TRUE(pPdmWindow);
  const std::vector<std::string> Both = {"structure 1 1", "file 0 0"};
  for (const bool bHighlights : {true, false}) {
    SCOPED_TRACE(bHighlights ? "highlighted" : "highlights fail");
    Calls.clear();
    EXPECT_EQ("ok",
              Outcome(pCmd->HighlightCorrespondingKdnNodes(KDNLoadHighlightTestProduct::New(&Calls, bHighlights))));
    EXPECT_EQ(Both, Calls);
  }
  EXPECT_EQ("ok", Outcome(pCmd->HighlightCorrespondingKdnNodes(KDNLoadUnlinkedTestProduct::New())));
  EXPECT_EQ(0u, Outcome(pCmd->HighlightCorrespondingKdnNodes(CATBaseUnknown_var())).rfind("NoInterfaceERR_1002", 0));
  pPdmWindow->DeleteWindow();
}

}  // namespace
