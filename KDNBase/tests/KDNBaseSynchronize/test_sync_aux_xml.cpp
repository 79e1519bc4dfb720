// The auxiliary drawing, catalog and CATProcess nodes in the
// synchronise-part reply: what a read reply changes in CATIA once the state
// carries it out.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CATApplicationFrame.h"
#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "KDNAuxCATProcessNodeForSync.h"
#include "KDNAuxCatalogNodeForSync.h"
#include "KDNAuxDrwNodeForSync.h"
#include "KDNDocUtil.h"
#include "KDNFileUtil.h"
#include "KDNSessionTestSupport.h"
#include "test_sync_request_reply_support.h"

namespace kdn_sync_aux_xml_test {

// A node of that kind whose reply a test sets as if it had been read: the
// file record EXISTING on that PDM object, and the file name PDM gives.
template <class Base>
class SyncAxNode : public Base {
 public:
  explicit SyncAxNode(const KDNIPdmUpdCtx_var& spIPdmUpdCtx) : Base(spIPdmUpdCtx) {}
  HRESULT SetReadReply(const char* iPdmFileName, const KDNIPdmNode_var& spFileObj) {
    this->m_usPdmFileNameFromReply = iPdmFileName;
    this->m_bReplyToCatiaPending = TRUE;
    return this->m_FilePdmNodeForSync.SetStatus(KDN_PDM_STATUS_EXISTING, "", "", spFileObj);
  }
  bool Pending() const { return this->m_bReplyToCatiaPending != 0; }
};

class SyncAuxXml : public SyncRequestReplyTest {
 protected:
  void SetUp() override {
    SyncRequestReplyTest::SetUp();
    KDNGlobVarsUtil::SetUseBatchMode();
    ASSERT_EQ(S_OK, KDNStoreSession({{"CATDrawingType", "CAD Drawing"},
                                     {"CatalogType", "CAD Catalog"},
                                     {"CATProcessType", "CAD Process"}}));
  }
  // The node of the kind, built on a new document of that file name, its
  // reply set; "" when all went well.
  template <class Node>
  std::string Apply(Node& rNode, const CATIEditor_var& spEditor, const char* iPdmFileName) {
    if (FAILED(rNode.SetReadReply(iPdmFileName, SyncNdObj::Make("F-1", "CAD Drawing")))) return "reply not set";
    return Key(rNode.ApplyReplyToCatia(nullptr));
  }
  static std::string FileName(const CATIEditor_var& spEditor) {
    CATUnicodeString usFileName;
    if (FAILED(KDNFileUtil::GetFileName(spEditor, &usFileName))) return "<none>";
    return Str(usFileName);
  }
  static bool Dirty(const CATIEditor_var& spEditor) {
    CATDocument* pDocument = nullptr;
    return SUCCEEDED(KDNDocUtil::GetDocumentPtr(spEditor, &pDocument)) && pDocument && pDocument->IsDirty();
  }
};

// A document whose name PDM changed is saved under the new name in the
// exchange folder and marked modified; in a duplicate run a drawing's new
// name is recorded and the renamed document's window becomes the current
// one. A document already named so is left as it is, and a node without a
// read reply changes nothing.
TEST_F(SyncAuxXml, ADocumentIsSavedUnderThePdmNameOnlyWhenItDiffers) {
  const struct {
    const char* pcKind;
    const char* pcType;
    const char* pcFile;
    const char* pcPdmFile;
    bool bDuplicate;
    const char* pcDrawingNames;
  } Cases[] = {
      {"drawing", "Drawing", "D1.CATDrawing", "D-PDM.CATDrawing", false, ""},
      {"drawing", "Drawing", "D2.CATDrawing", "D2-PDM.CATDrawing", true, "D2-PDM.CATDrawing|"},
      {"drawing", "Drawing", "D3.CATDrawing", "D3.CATDrawing", true, ""},
      {"catalog", "Catalog", "K1.catalog", "K-PDM.catalog", true, ""},
      {"catalog", "Catalog", "K2.catalog", "K2.catalog", false, ""},
      {"process", "Process", "L1.CATProcess", "L-PDM.CATProcess", true, ""},
      {"process", "Process", "L2.CATProcess", "L2.CATProcess", false, ""},
  };
  // The frame with its window layout, for the documents' windows.
  struct Frame {
    Frame() { CATApplicationFrame::CreateFrame(); }
    ~Frame() { CATApplicationFrame::DeleteFrame(); }
  } WithWindows;
  for (const auto& Case : Cases) {
    SyncRrUpdCtx* pCtx = nullptr;
    const KDNIPdmUpdCtx_var spCtx = SyncRrUpdCtx::Make(&pCtx);
    if (Case.bDuplicate) pCtx->m_spSource = SyncNdObj::Make("SRC", "Part");
    const CATIEditor_var spEditor = Editor(Case.pcType, Case.pcFile);
    ASSERT_TRUE(!!spEditor) << Case.pcFile;
    CATFrmWindow* pWindow = spEditor->GetEditor()->CreateDefaultWindow();
    ASSERT_NE(nullptr, pWindow) << Case.pcFile;
    CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(nullptr);
    std::string Outcome;
    const std::string Kind = Case.pcKind;
    if (Kind == "drawing") {
      SyncAxNode<KDNAuxDrwNodeForSync> Node(spCtx);
      ASSERT_EQ(S_OK, Node.BuildFromCatDrw(spEditor));
      Outcome = Apply(Node, spEditor, Case.pcPdmFile);
      EXPECT_FALSE(Node.Pending());
      EXPECT_EQ("ok", Key(Node.ApplyReplyToCatia(nullptr))) << "carried out once";
    } else if (Kind == "catalog") {
      SyncAxNode<KDNAuxCatalogNodeForSync> Node(spCtx);
      ASSERT_EQ(S_OK, Node.BuildFromCatalog(spEditor));
      Outcome = Apply(Node, spEditor, Case.pcPdmFile);
    } else {
      SyncAxNode<KDNAuxCATProcessNodeForSync> Node(spCtx);
      ASSERT_EQ(S_OK, Node.BuildFromCATProcess(spEditor));
      Outcome = Apply(Node, spEditor, Case.pcPdmFile);
    }
    const bool bRenamed = std::string(Case.pcFile) != Case.pcPdmFile;
    EXPECT_EQ("ok", Outcome) << Case.pcFile;
    EXPECT_EQ(Case.pcPdmFile, FileName(spEditor)) << Case.pcFile;
    EXPECT_EQ(bRenamed, std::filesystem::exists(m_ExMap / Case.pcPdmFile) && Dirty(spEditor)) << Case.pcFile;
    std::string Names;
    for (const auto& Name : pCtx->m_DrawingNames) Names += Name + "|";
    EXPECT_EQ(Case.pcDrawingNames, Names) << Case.pcFile;
    EXPECT_EQ(bRenamed && Case.bDuplicate ? pWindow : nullptr, CATFrmLayout::GetCurrentLayout()->GetCurrentWindow())
        << Case.pcFile;
  }

  // Nothing read: nothing done; a node whose document is gone cannot take
  // the reply.
  const CATIEditor_var spEditor = Editor("Drawing", "Kept.CATDrawing");
  SyncAxNode<KDNAuxDrwNodeForSync> Unread(SyncRrUpdCtx::Make());
  ASSERT_EQ(S_OK, Unread.BuildFromCatDrw(spEditor));
  EXPECT_EQ("ok", Key(Unread.ApplyReplyToCatia(nullptr)));
  EXPECT_EQ("Kept.CATDrawing", FileName(spEditor));
  EXPECT_FALSE(Dirty(spEditor));
  SyncAxNode<KDNAuxCatalogNodeForSync> Gone(SyncRrUpdCtx::Make());
  ASSERT_EQ(S_OK, Gone.BuildFromCatalog(CATIEditor_var()));
  EXPECT_EQ("NoInterfaceERR_1002", Apply(Gone, CATIEditor_var(), "K.catalog"));
  EXPECT_FALSE(Gone.Pending());
}

}  // namespace kdn_sync_aux_xml_test
