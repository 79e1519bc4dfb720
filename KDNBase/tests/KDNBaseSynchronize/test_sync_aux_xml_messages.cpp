// The elements of the auxiliary drawing, catalog and CATProcess nodes in the
// synchronise-part request and reply.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CATDftDrawingModel.h"
#include "CATDocument.h"
#include "CATICkeParm.h"
#include "CATIParmPublisher.h"
#include "KDNAuxCATProcessNodeForSync.h"
#include "KDNAuxCatalogNodeForSync.h"
#include "KDNAuxDrwNodeForSync.h"
#include "KDNDocUtil.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNFileUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "test_sync_request_reply_support.h"

namespace kdn_sync_aux_xml_messages_test {

// Sets up what the message tests share: batch mode, the PDM class names of the three document
// kinds, and helpers that build reply text and read elements back.
class SyncAuxXmlMessages : public SyncRequestReplyTest {
 protected:
  void SetUp() override {
    SyncRequestReplyTest::SetUp();
    KDNGlobVarsUtil::SetUseBatchMode();
    // The class stored for drawings is the one FileRecord writes and the tests give their PDM
    // objects, so a change here has to be made there too.
    ASSERT_EQ(S_OK, KDNStoreSession({{"CATDrawingType", "CAD Drawing"},
                                     {"CatalogType", "CAD Catalog"},
                                     {"CATProcessType", "CAD Process"}}));
  }
  void TearDown() override {
    // The fake container is filled through static calls and outlives a test object. Without this,
    // the F-D node added by one test would still be known to the next, and a lookup meant to fail
    // could succeed.
    KDNFakePdmNodeCont::Clear();
    SyncRequestReplyTest::TearDown();
  }
  // Gives the tags of the direct children in document order. Deeper elements do not show up, so a
  // comparison with an expected list checks both order and completeness.
  static std::vector<std::string> Tags(const CATIDOMElement_var& spElement) {
    std::vector<std::string> Tags;
    for (const CATIDOMElement_var& spChild : kdn_test::ChildElements(spElement))
      Tags.push_back(kdn_test::TagOf(spChild));
    return Tags;
  }
  // The record of the document's file as the reply has it.
  static std::string FileRecord(const char* iStatus, const char* iKey) {
    // The class is CAD Drawing whatever the node kind; the catalog case further down uses this
    // record as well, as it fails for its missing document.
    return ReplyRecord("auxFilePdmNodeForSync", iStatus, "CAD Drawing", iKey);
  }
  static CATIDOMElement_var Element(const std::string& iXml) { return kdn_test::ParseRoot(iXml.c_str()); }
};

// Each kind: its tag, the dialog answer as it is, the inner node element
// with the document's file name (read back as it was), and the file record.
TEST_F(SyncAuxXmlMessages, EachKindWritesItsElementWithTheDialogAnswerAndTheFileRecord) {
  // The ampersand is already escaped here. The check below searches the raw text rather than the
  // parsed tree, because parsing would turn it back into a plain character, while a second
  // escaping by the writer makes the search fail.
  const char* const pcDialog = "<d class=\"Drawing\"><a name=\"Title\">T&amp;1</a></d>";
  const struct {
    const char* pcTag;
    const char* pcInner;
    const char* pcType;
    // Each name holds an ampersand and an apostrophe, so it reads back unchanged only if the
    // writer escapes it properly.
    const char* pcFile;
  } Kinds[] = {
      {"auxDrwNodeForSync", "drwNode", "Drawing", "D&'1.CATDrawing"},
      {"auxCatalogNodeForSync", "catalogNode", "Catalog", "K&'1.catalog"},
      {"auxCATProcessNodeForSync", "CATProcessNode", "Process", "L&'1.CATProcess"},
  };
  for (const auto& Kind : Kinds) {
    const CATIEditor_var spEditor = Editor(Kind.pcType, Kind.pcFile);
    KDNAuxDrwNodeForSync Drawing(NULL_var);
    KDNAuxCatalogNodeForSync Catalog(NULL_var);
    KDNAuxCATProcessNodeForSync Process(NULL_var);
    // All three nodes exist in each round, but only the one of the current kind is built on the
    // document. The pointer starts at the drawing and is moved for the other two kinds.
    KDNCatiaNodeForSync* pNode = &Drawing;
    const std::string Type = Kind.pcType;
    if (Type == "Drawing") ASSERT_EQ(S_OK, Drawing.BuildFromCatDrw(spEditor));
    if (Type == "Catalog") {
      ASSERT_EQ(S_OK, Catalog.BuildFromCatalog(spEditor));
      pNode = &Catalog;
    }
    if (Type == "Process") {
      ASSERT_EQ(S_OK, Process.BuildFromCATProcess(spEditor));
      pNode = &Process;
    }
    // The same node is written twice, first with an empty answer and then with the dialog, so the
    // second round also shows that a new answer takes effect on a node already written.
    for (const char* pcAnswer : {"", pcDialog}) {
      pNode->SetDialogXmlString(pcAnswer);
      CATUnicodeString usXml("<kept/>");
      ASSERT_EQ(S_OK, pNode->ToXml(&usXml)) << Kind.pcTag;
      // XML allows one top-level element, and the string may hold two, the kept element and the
      // node's own. The added root makes it parse.
      const CATIDOMElement_var spRoot = Element("<root>" + Str(usXml) + "</root>");
      ASSERT_TRUE(!!spRoot) << Str(usXml);
      const CATIDOMElement_var spElement = kdn_test::Descendant(spRoot, Kind.pcTag);
      ASSERT_TRUE(!!spElement) << Str(usXml);
      std::vector<std::string> Expected = {Kind.pcInner, "filePdmNodeForSync"};
      // The dialog answer comes before the other children: for a drawing the expected order is d,
      // drwNode, filePdmNodeForSync, and without an answer just the last two.
      if (*pcAnswer) Expected.insert(Expected.begin(), "d");
      EXPECT_EQ(Expected, Tags(spElement)) << Kind.pcTag;
      if (*pcAnswer) EXPECT_NE(std::string::npos, Str(usXml).find(pcDialog)) << "the answer goes as it is";
      // The inner element is looked up first because the dialog answer has an element called a as
      // well, and it stands earlier. Searching from the outer element could return the Title entry
      // instead of the file name.
      const CATIDOMElement_var spName = kdn_test::Descendant(kdn_test::Descendant(spElement, Kind.pcInner), "a");
      EXPECT_EQ(Str(KDNPdmSessionUtil::GetFileNameAttr()), kdn_test::AttributeOf(spName, "name"));
      EXPECT_EQ(Kind.pcFile, kdn_test::TextOf(spName));
      EXPECT_EQ("NOT_IN_PDM", kdn_test::AttributeOf(kdn_test::Descendant(spElement, "filePdmNodeForSync"), "pdmStatus"));
    }
  }
}

// The value of the drawing's parameter ("<none>" without it).
std::string SyncAxParameter(const CATIEditor_var& spEditor, const char* iName) {
  // Finds the parameter by an exact match of its name among the drawing's children. An unreachable
  // document and a missing parameter give the same result, whereas a parameter with an empty value
  // gives an empty string.
  CATDocument* pDocument = nullptr;
  if (FAILED(KDNDocUtil::GetDocumentPtr(spEditor, &pDocument)) || !pDocument) return "<none>";
  CATListValCATISpecObject_var Children;
  CATIParmPublisher_var(CATDftDrawingModel::GetDrawing(*pDocument))->GetAllChildren("CATICkeParm", Children);
  // CATIA lists count from 1, so the last valid index is Size() itself.
  for (int i = 1; i <= Children.Size(); ++i) {
    CATICkeParm_var spParm(Children[i]);
    if (!spParm || spParm->Name() != iName) continue;
    CATUnicodeString usValue;
    spParm->GetValueText(usValue);
    return usValue.ConvertToStdString();
  }
  return "<none>";
}

// Reading the reply only reads: the file record and PDM's name for the
// document; the document is saved under that name, and PDM's drawing
// attributes go into its parameters, when the state carries the reply out.
// A reply without one file record, or a node without document, fails and
// leaves nothing to carry out.
TEST_F(SyncAuxXmlMessages, TheReplyIsReadFirstAndCarriedOutLater) {
  SyncNdObj* pFile = nullptr;
  const KDNIPdmNode_var spFile = SyncNdObj::Make("F-D", "CAD Drawing", &pFile);
  pFile->m_KdnInfo[Str(KDNPdmSessionUtil::GetFileNameAttr())] = "D-PDM.CATDrawing";
  // The names entry and the values entry belong together: Note in the first and "from pdm" in the
  // second make the drawing's Note parameter read "from pdm" once the reply is applied.
  pFile->m_KdnInfo[Str(KDNPdmSessionUtil::GetDrwAttrNamesKdnAttr())] = "{Note}";
  pFile->m_KdnInfo[Str(KDNPdmSessionUtil::GetDrwAttrValuesKdnAttr())] = "{from pdm}";
  pFile->m_KdnInfo["KdnIsEditAllowed"] = "true";
  pFile->m_KdnInfo["KdnIsCheckOutAllowed"] = "false";
  pFile->m_KdnInfo["KdnIsLatestVersion"] = "true";
  // The reply text carries only the key, so the node has to be registered under the same F-D for
  // the read to find it.
  KDNFakePdmNodeCont::AddNode("F-D", CATBaseUnknown_var(spFile));
  const CATIEditor_var spEditor = Editor("Drawing", "D.CATDrawing");
  {
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentPtr(spEditor, &pDocument));
    // The parameter starts with a value different from PDM's, which lets the checks tell a reply
    // that was only read (still "old") from one carried out.
    ASSERT_EQ(S_OK, CATDftDrawingModel::AddParameter(*pDocument, "Note", "String", "old"));
  }
  KDNAuxDrwNodeForSync Node(SyncRrUpdCtx::Make());
  ASSERT_EQ(S_OK, Node.BuildFromCatDrw(spEditor));

  const std::string Inner = "<drwNode/>";
  // Two bad replies come first, one with no file record and one with two. The good reply then goes
  // to the same node, so a failed read must not spoil a later one.
  EXPECT_NE("ok", Key(Node.UpdateFromXml(Element("<auxDrwNodeForSync>" + Inner + "</auxDrwNodeForSync>"))));
  EXPECT_NE("ok", Key(Node.UpdateFromXml(Element("<auxDrwNodeForSync>" + FileRecord("EXISTING", "F-D") +
                                                 FileRecord("EXISTING", "F-D") + "</auxDrwNodeForSync>"))));
  EXPECT_EQ("ok", Key(Node.ApplyReplyToCatia(nullptr)));
  CATUnicodeString usName;
  ASSERT_EQ(S_OK, KDNFileUtil::GetFileName(spEditor, &usName));
  EXPECT_EQ("D.CATDrawing", Str(usName)) << "a failed read leaves nothing to carry out";

  // The record sits inside an extra element x, so the read has to find it below the direct
  // children too.
  ASSERT_EQ(S_OK, Node.UpdateFromXml(Element("<auxDrwNodeForSync>" + Inner + "<x>" + FileRecord("EXISTING", "F-D") +
                                             "</x></auxDrwNodeForSync>")));
  KDNPdmNodeForSync* pRecord = nullptr;
  ASSERT_EQ(S_OK, Node.GetPdmNodesForSync(NULL, &pRecord, NULL));
  EXPECT_EQ("EXISTING CAD Drawing||F-D", Record(*pRecord));
  ASSERT_EQ(S_OK, KDNFileUtil::GetFileName(spEditor, &usName));
  EXPECT_EQ("D.CATDrawing", Str(usName)) << "reading changes no document";
  EXPECT_EQ("old", SyncAxParameter(spEditor, "Note"));
  EXPECT_EQ("ok", Key(Node.ApplyReplyToCatia(nullptr)));
  ASSERT_EQ(S_OK, KDNFileUtil::GetFileName(spEditor, &usName));
  EXPECT_EQ("D-PDM.CATDrawing", Str(usName));
  EXPECT_EQ("from pdm", SyncAxParameter(spEditor, "Note"));

  KDNAuxCatalogNodeForSync Gone(NULL_var);
  // Building on a null editor succeeds; the missing document is reported only when a reply is
  // read.
  ASSERT_EQ(S_OK, Gone.BuildFromCatalog(CATIEditor_var()));
  EXPECT_EQ("NoInterfaceERR_1002",
            Key(Gone.UpdateFromXml(Element("<auxCatalogNodeForSync>" + FileRecord("EXISTING", "F-D") +
                                           "</auxCatalogNodeForSync>"))));
  EXPECT_EQ("ok", Key(Gone.ApplyReplyToCatia(nullptr)));
}

// A drawing of a part's state is saved under PDM's name only for a reply
// that succeeded and was read whole; a reply naming a file PDM does not
// know, or failing in a later section, fails and leaves the document as it
// was.
TEST_F(SyncAuxXmlMessages, AStateSavesItsDrawingOnlyAfterAWholeSucceededReply) {
  SyncNdObj* pFile = nullptr;
  const KDNIPdmNode_var spFile = SyncNdObj::Make("F-D", "CAD Drawing", &pFile);
  pFile->m_KdnInfo[Str(KDNPdmSessionUtil::GetFileNameAttr())] = "D-PDM.CATDrawing";
  KDNFakePdmNodeCont::AddNode("F-D", CATBaseUnknown_var(spFile));
  // This attribute name serves as an element tag in the reply below. The file name inside it is
  // the document's current one, while the new name comes only from the PDM object's entry.
  const std::string P = Str(KDNPdmSessionUtil::GetCatiaPropertiesAttr());
  auto Reply = [&](const char* iStatus, const char* iKey, const char* iAfter) {
    return "<r><transactionStatus>" + std::string(iStatus) + "</transactionStatus><auxDrwNodesForSync>" +
           "<auxDrwNodeForSync><drwNode><" + P + "><a name=\"" + Str(KDNPdmSessionUtil::GetFileNameAttr()) +
           "\">D.CATDrawing</a></" + P + "></drwNode>" + FileRecord("EXISTING", iKey) +
           "</auxDrwNodeForSync></auxDrwNodesForSync>" + iAfter + "</r>";
  };
  // Only the first case renames. WAITING_FOR_USER is read without error but keeps D.CATDrawing.
  // The last case has a good drawing record followed by a failing dialogToUser section, so a save
  // made while reading the drawing would show up as a wrong name; there and for the unknown key
  // the state ends as FAILED although the reply says SUCCEEDED.
  const struct {
    const char* pcStatus;
    const char* pcKey;
    const char* pcAfter;
    const char* pcOutcome;
    const char* pcStateStatus;
    const char* pcFileName;
  } Cases[] = {
      {"SUCCEEDED", "F-D", "", "ok", "KDN_TRANSACTION_STATUS_SUCCEEDED", "D-PDM.CATDrawing"},
      {"WAITING_FOR_USER", "F-D", "", "ok", "KDN_TRANSACTION_STATUS_WAITING_FOR_USER", "D.CATDrawing"},
      {"SUCCEEDED", "F-UNKNOWN", "", "fail", "KDN_TRANSACTION_STATUS_FAILED", "D.CATDrawing"},
      {"SUCCEEDED", "F-D", "<dialogToUser/>", "fail", "KDN_TRANSACTION_STATUS_FAILED", "D.CATDrawing"},
  };
  int iCase = 0;
  for (const auto& Case : Cases) {
    // Every case uses the file name D.CATDrawing, and documents of earlier rounds are not closed
    // here, so each gets its own folder, case1 to case4.
    const std::string Folder = "case" + std::to_string(++iCase);
    std::filesystem::create_directory(m_ExMap / Folder);
    const CATIEditor_var spEditor = Editor("Drawing", (Folder + "/D.CATDrawing").c_str());
    KDNSynchronizePartState State(SyncRrUpdCtx::Make(), TRUE);
    KDNAuxDrwNodeForSync* pNode = new KDNAuxDrwNodeForSync(SyncRrUpdCtx::Make());
    KDNSyncRequestReplyTestAccess::Drawings(State).Append(pNode);
    ASSERT_EQ(S_OK, pNode->BuildFromCatDrw(spEditor));
    const std::string Outcome = Key(State.UpdateStructureFromXml(ParseDocument(Reply(Case.pcStatus, Case.pcKey, Case.pcAfter))));
    // Any error key is reduced to "fail", so the test does not depend on which error is returned.
    EXPECT_EQ(Case.pcOutcome, Outcome == "ok" ? Outcome : std::string("fail")) << Case.pcStatus << " " << Case.pcKey;
    EXPECT_EQ(Case.pcStateStatus, StatusName(State)) << Case.pcStatus << " " << Case.pcKey;
    CATUnicodeString usName;
    ASSERT_EQ(S_OK, KDNFileUtil::GetFileName(spEditor, &usName));
    EXPECT_EQ(Case.pcFileName, Str(usName)) << Case.pcStatus << " " << Case.pcKey << " " << Case.pcAfter;
    // RemoveAll drops the pointer without deleting the node, hence the delete that follows. The
    // list is emptied first so that the state, destroyed at the end of the round, no longer holds
    // a deleted node.
    KDNSyncRequestReplyTestAccess::Drawings(State).RemoveAll();
    delete pNode;
  }
}

}  // namespace kdn_sync_aux_xml_messages_test
