// The state of a part built over a loaded product tree: its validity for
// synchronisation, and what its finalisation registers in the load registry
// after a reply that succeeded (each instance with its own structure
// relation, the files created in the transaction linked to their products,
// a part made in the context of another product put into it anew).

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CATDocumentServices.h"
#include "CATIDOMDocument.h"
#include "KDNContextUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNLoadManager.h"
#include "KDNSyncWalkAnswers.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncPartChildrenTestAccess.h"
#include "KDNSyncReason.h"
#include "KDNPdmNodeForSync.h"
#include "KDNSynchronizePartState.h"
#include "KDNTestSupport.h"
#include "KDNXmlUtil.h"

namespace kdn_sync_state_tree_test {

using kdn_test::Outcome;
using Access = KDNSyncPartChildrenTestAccess;

class SyncStateTree : public kdn_psn_fixture::PsnNodeTest {
 protected:
  void SetUp() override {
    PsnNodeTest::SetUp();
    UseFileSession("<object name=\"CAD Assembly\" displayName=\"CAD Assembly\" icon=\"I_KdnDocument\"/>" +
                       MoreSchema(),
                   true);
    KDNSessionAttrs Attrs = {{"UseBomPartStructure", "false"}, {"CatiaDocStructRelType", "Part Document"}};
    for (const auto& Attr : MoreSession()) Attrs.push_back(Attr);
    StoreSession(KDNMergeSessionAttrs(kdn_psn_fixture::PsnFileSession(), Attrs));
    BuildStructure();
    LinkFile("PART-A.CATPart");
  }
  // Further schema text, made current before the structure is loaded.
  virtual std::string MoreSchema() const { return ""; }
  // Further PDM session attributes.
  virtual KDNSessionAttrs MoreSession() const { return {}; }
  static std::string Str(const CATUnicodeString& us) { return us.ConvertToStdString(); }
  static std::string InstanceName(const CATIProduct_var& spProduct) {
    CATUnicodeString usName;
    if (!spProduct || FAILED(spProduct->GetPrdInstanceName(usName))) return "?";
    return Str(usName);
  }
  // A record of the reply, with the node of that key when one is given, of
  // the class the session's graph holds it with ("X" for a key it does not
  // hold).
  static std::string Record(const char* iTag, const char* iStatus, const char* iKey = "") {
    CATUnicodeString usClassAttr, usKeyAttr;
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetClassAttr(&usClassAttr));
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetKeyAttr(&usKeyAttr));
    std::string Xml = std::string("<") + iTag + " pdmStatus=\"" + iStatus + "\" pdmClass=\"X\" pdmInfo=\"-\">";
    if (*iKey) {
      CATUnicodeString usClass("X");
      KDNIPdmNodeCont_var spCont;
      KDNIPdmNode_var spNode;
      CATBoolean bFound = FALSE;
      if (SUCCEEDED(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont)) && !!spCont &&
          SUCCEEDED(spCont->GetPdmNodeByKey(iKey, &spNode, &bFound)) && bFound && !!spNode)
        EXPECT_EQ(S_OK, spNode->GetClassName(&usClass));
      CATError::CATCleanLastError();
      Xml += "<pdmNode><a name=\"" + Str(usClassAttr) + "\">" + Str(usClass) + "</a><a name=\"" + Str(usKeyAttr) +
             "\">" + iKey + "</a></pdmNode>";
    }
    return Xml + "</" + iTag + ">";
  }
  // The reply item of a child product node, by its instance name.
  static std::string ChildItem(const char* iInstanceName, const std::string& iRecords) {
    const std::string Properties = Str(KDNPdmSessionUtil::GetCatiaPropertiesAttr());
    return "<auxPsnNodeForSync><psnInstanceInformation><" + Properties + "><a name=\"" +
           Str(KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr()) + "\">" + iInstanceName + "</a></" + Properties +
           "></psnInstanceInformation>" + iRecords + "</auxPsnNodeForSync>";
  }
  // A CATIA file object of the session's graph as the server sends it.
  static std::string FileObject(const char* iKey, const char* iPartNumber, const char* iFileName,
                                const char* iVersion = "1") {
    return std::string("<o><a name=\"id\">") + iKey + "</a><a name=\"itemtype\">CAD Part</a>"
           "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"" +
           Str(KDNPdmSessionUtil::GetCatiaPartNumberAttr()) + "\">" + iPartNumber + "</v><v name=\"" +
           Str(KDNPdmSessionUtil::GetFileNameAttr()) + "\">" + iFileName +
           "</v><v name=\"KdnVersion\">" + iVersion + "</v><v name=\"KdnPdmFileObjInfo\">" + iPartNumber +
           "/CAD Part</v></a></o>";
  }
  static std::string Relation(const char* iKey, const char* iFrom, const char* iTo) {
    return std::string("<r><a name=\"id\">") + iKey +
           "</a><a name=\"reltype\">Part Document</a><a name=\"itemtype\">Part Document</a>"
           "<a name=\"source_type\">CAD Part</a><a name=\"source_id\">" + iFrom +
           "</a><a name=\"related_id\">" + iTo + "</a></r>";
  }
  static CATIDOMDocument_var ParseDocument(const std::string& iXml) {
    CATUnicodeString usXml(iXml.c_str());
    CATIDOMDocument_var spDocument;
    EXPECT_EQ(S_OK, KDNXmlUtil::GetDomDocumentFromXmlString(&usXml, &spDocument, FALSE)) << iXml;
    return spDocument;
  }
  static KDNTransactionStatus Status(const KDNSynchronizePartState& State) {
    KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
    EXPECT_EQ(S_OK, State.GetTransactionStatus(&Status));
    return Status;
  }
  // "file key/relation key" the load registry links the product with ("-"
  // for none); the root only its file.
  static std::string Registered(const CATIProduct_var& spProduct, bool bRoot = false) {
    const KDNILinkToKdn_var spLink(spProduct);
    if (!spLink) return "no link";
    CATBoolean bFile = FALSE, bRel = FALSE, bMoved = FALSE;
    KDNIPdmNode_var spFile, spRel;
    HRESULT hr = spLink->CatiaFilePdmNodeExists(&bFile, &spFile, FALSE);
    kdn_test::ForgetError(hr);
    hr = spLink->FileStrucPdmNodeExists(&bRel, &spRel, &bMoved);
    kdn_test::ForgetError(hr);
    const std::string File = bFile && !!spFile ? Str(spFile->GetPdmKey()) : "-";
    if (bRoot) return File;
    return File + "/" + (bRel && !!spRel ? Str(spRel->GetPdmKey()) : "-");
  }
};

// A part built from the loaded assembly is valid; a part number outside the
// allowed characters makes it invalid with its reason, and so does an
// empty one; every finding is listed.
TEST_F(SyncStateTree, TheValidityOfAPartBuiltOverTheTree) {
  const struct {
    const char* what;
    const char* partNumber;  // nullptr: as loaded
    unsigned char bLoad;     // the part must have its number
    std::vector<std::string> reasons;
  } Rows[] = {
      {"as loaded", nullptr, TRUE, {}},
      {"invalid characters", "ASM*1", TRUE, {"PartNumberContainsInvalidCharacters (ASM*1)"}},
      {"no part number", "", FALSE, {"PartNumberIsEmpty ()"}},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.what);
    if (Row.partNumber) m_S.spRoot->SetPartNumber(Row.partNumber);
    KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
    ASSERT_EQ("ok", Outcome(State.BuildStructure(m_S.spRoot, CATIEditor_var(), Row.bLoad)));
    EXPECT_EQ(3, Access::Children(State).Size());
    unsigned char bValid = 7;
    CATListValCATUnicodeString Messages, Reasons;
    ASSERT_EQ("ok", Outcome(State.IsValidForSync(&bValid, &Messages, &Reasons)));
    std::vector<std::string> Texts;
    for (int i = 1; i <= Reasons.Size(); i++) Texts.push_back(Str(Reasons[i]));
    EXPECT_EQ(Row.reasons, Texts);
    EXPECT_EQ(Row.reasons.empty(), bValid == TRUE);
    EXPECT_EQ(Reasons.Size(), Messages.Size());
  }
}

// A part the server must create waits for the user's create dialog when
// its part number is the placeholder of new parts, even where the session
// shows no create dialogs during an update; with any other number its
// transaction works on without asking, unless the session shows the create
// dialogs during updates (outside the duplication of a structure) or the
// run duplicates a part.
TEST_F(SyncStateTree, ANewPartWaitsForItsCreateDialogOnlyUnderThePlaceholderNumber) {
  ReadIntoGlobalContainer(FileObject("F-SRC", "SRC", "SRC.CATProduct"));
  const struct {
    const char* what;
    bool bPlaceholder;
    const char* pcShowCreateDialogs;  // "ShowCreateDialogsDuringUpdate"
    bool bDuplicateStructure;         // the state belongs to a structure duplication
    bool bSourcePart;                 // the run's context duplicates a part
    KDNTransactionStatus status;
  } Rows[] = {{"placeholder", true, "false", false, false, KDN_TRANSACTION_STATUS_WAITING_FOR_USER},
              {"own number", false, "false", false, false, KDN_TRANSACTION_STATUS_WORKING},
              {"create dialogs during updates", false, "true", false, false, KDN_TRANSACTION_STATUS_WAITING_FOR_USER},
              {"create dialogs, duplicating a structure", false, "true", true, false, KDN_TRANSACTION_STATUS_WORKING},
              {"duplicating a part", false, "false", false, true, KDN_TRANSACTION_STATUS_WAITING_FOR_USER}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.what);
    StoreSession(KDNMergeSessionAttrs(kdn_psn_fixture::PsnFileSession(),
                                      {{"UseBomPartStructure", "false"},
                                       {"CatiaDocStructRelType", "Part Document"},
                                       {"ShowCreateDialogsDuringUpdate", Row.pcShowCreateDialogs}}));
    m_S.spRoot->SetPartNumber(Row.bPlaceholder ? KDNGlobVarsUtil::GetCurrentCreateNewPartNumber(FALSE) : "ASM-OWN");
    KDNIPdmUpdCtx_var spCtx;
    ASSERT_EQ(S_OK, KDNContextUtil::CreateContext("sync state tree", &spCtx));
    if (Row.bSourcePart)
      ASSERT_EQ(S_OK, spCtx->SetSourcePdmNodesForDuplicate(CATBaseUnknown_var(GlobalPdmNode("F-SRC")),
                                                           CATBaseUnknown_var(), FALSE, FALSE));
    KDNSynchronizePartState State(spCtx, FALSE);
    ASSERT_EQ(S_OK, State.SetContextInformation(Row.bDuplicateStructure ? TRUE : FALSE));
    ASSERT_EQ("ok", Outcome(State.BuildStructure(m_S.spRoot, CATIEditor_var(), TRUE)));
    EXPECT_EQ(Row.status, Status(State));
  }
}

// A BOM part whose non-BOM children may wait for create dialogs or get
// automatic names processes them only for deletions, and only when the part
// has related CATIA files; otherwise every non-BOM child is processed.
TEST_F(SyncStateTree, TheNonBomChildrenOfABomPartAreLeftWhileTheirDialogsOrNamesAreToCome) {
  const struct {
    const char* what;
    const char* pcShowCreateDialogs;
    const char* pcAutonameRule;  // the session's current automatic naming
    int iChildren;
  } Rows[] = {{"no create dialogs during updates", "false", "", 3},
              {"create dialogs during updates, no related files", "true", "", 0},
              {"automatic names, no related files", "false", "Standard", 0}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.what);
    ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetAutonameRule(Row.pcAutonameRule));
    StoreSession(KDNMergeSessionAttrs(kdn_psn_fixture::PsnFileSession(),
                                      {{"UseBomPartStructure", "false"},
                                       {"CatiaDocStructRelType", "Part Document"},
                                       {"UseNonBom3DCadDocs", "true"},
                                       {"ShowCreateDialogsDuringUpdate", Row.pcShowCreateDialogs}}));
    KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), TRUE);
    ASSERT_EQ("ok", Outcome(State.BuildStructure(m_S.spRoot, CATIEditor_var(), TRUE)));
    EXPECT_EQ(Row.iChildren, Access::Children(State).Size());
  }
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetAutonameRule(""));
}

// The product nodes of a part are found by their part number, the main
// product first and then the children in their order; resetting the
// synchronisation reasons clears them on every product node of the part.
TEST_F(SyncStateTree, APartsProductNodesAreFoundByPartNumberAndTheirReasonsReset) {
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
  ASSERT_EQ("ok", Outcome(State.BuildStructure(m_S.spRoot, CATIEditor_var(), TRUE)));
  CATListPtrKDNCatiaNodeForSync& Children = Access::Children(State);
  ASSERT_LE(2, Children.Size());

  CATIProduct_var spFound;
  KDNPdmNodeForSync* pRecord = nullptr;
  ASSERT_EQ("ok", Outcome(State.GetPsnNodeHavingCatiaPartNumber(m_S.spRoot->GetPartNumber(), &spFound, &pRecord)));
  EXPECT_TRUE(spFound == m_S.spRoot);
  EXPECT_NE(nullptr, pRecord);
  // PART-A stands for both instances: the first child in the list answers,
  // with its own file record.
  pRecord = nullptr;
  ASSERT_EQ("ok", Outcome(State.GetPsnNodeHavingCatiaPartNumber("PART-A", &spFound, &pRecord)));
  EXPECT_EQ("PartA.1", InstanceName(spFound));
  KDNPdmNodeForSync* pFirstChildFile = nullptr;
  ASSERT_EQ(S_OK, Children[1]->GetPdmNodesForSync(nullptr, &pFirstChildFile, nullptr));
  EXPECT_EQ(pFirstChildFile, pRecord);

  const CATIProduct_var Products[] = {m_S.spRoot, m_S.spPartA1, m_S.spPartA2};
  auto Reasons = [](const CATIProduct_var& spProduct) {
    unsigned char bSyncNecessary = 7;
    unsigned int uiReasons = 99;
    EXPECT_EQ(S_OK, g_KDNLoadManager.GetSyncIsNecessary(spProduct, &bSyncNecessary, &uiReasons));
    return uiReasons;
  };
  for (const CATIProduct_var& spProduct : Products) {
    ASSERT_EQ(S_OK, KDNIPsnNode_var(spProduct)->SetSyncIsNecessary(KDN_SYNC_REASON_DUPLICATE, FALSE));
    ASSERT_EQ(static_cast<unsigned int>(KDN_SYNC_REASON_DUPLICATE), Reasons(spProduct)) << InstanceName(spProduct);
  }
  ASSERT_EQ("ok", Outcome(State.ResetSyncReasonsOnAllPsnNodes(FALSE)));
  for (const CATIProduct_var& spProduct : Products)
    EXPECT_EQ(static_cast<unsigned int>(KDN_SYNC_REASON_SYNC_NOT_NECESSARY), Reasons(spProduct))
        << InstanceName(spProduct);
}

// After a reply that succeeded the finalisation links the assembly to its
// new file, each new child file to its products, and each instance to the
// structure relation the server made for it, the two instances of one
// part each to their own, and records the assembly's current children for
// the next comparison; the state stays succeeded and is finalised once.
TEST_F(SyncStateTree, TheFinalisationRegistersEveryInstanceWithItsOwnRelation) {
  ReadIntoGlobalContainer(FileObject("F-ASM", "ASM", "ASM.CATProduct") + FileObject("F-SUB", "SUB", "SUB.CATProduct") +
                          Relation("R-A1", "F-ASM", "F-PART-A.CATPart") +
                          Relation("R-A2", "F-ASM", "F-PART-A.CATPart") + Relation("R-SUB", "F-ASM", "F-SUB"));
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
  ASSERT_EQ("ok", Outcome(State.BuildStructure(m_S.spRoot, CATIEditor_var(), TRUE)));
  ASSERT_EQ(3, Access::Children(State).Size());
  const std::vector<CATIProduct_var> Products = {m_S.spRoot, m_S.spPartA1, m_S.spPartA2, m_S.spSub1};
  const std::vector<std::string> Before = {"-", "F-PART-A.CATPart/-", "F-PART-A.CATPart/-", "-/-"};
  for (size_t i = 0; i < Products.size(); i++)
    EXPECT_EQ(Before[i], Registered(Products[i], i == 0)) << InstanceName(Products[i]) << " before";

  const std::string Reply =
      "<r><transactionStatus>SUCCEEDED</transactionStatus><mainPsnNodeForSync>" +
      Record("mainFilePdmNodeForSync", "NEW_IN_TRANSACTION", "F-ASM") +
      "</mainPsnNodeForSync><auxPsnNodesForSync>" +
      ChildItem("PartA.2", Record("auxFilePdmNodeForSync", "EXISTING", "F-PART-A.CATPart") +
                               Record("structRelPdmNodeForSync", "NEW_IN_TRANSACTION", "R-A2")) +
      ChildItem("PartA.1", Record("auxFilePdmNodeForSync", "EXISTING", "F-PART-A.CATPart") +
                               Record("structRelPdmNodeForSync", "NEW_IN_TRANSACTION", "R-A1")) +
      ChildItem("Sub.1", Record("auxFilePdmNodeForSync", "NEW_IN_TRANSACTION", "F-SUB") +
                             Record("structRelPdmNodeForSync", "NEW_IN_TRANSACTION", "R-SUB")) +
      "</auxPsnNodesForSync><" + Str(KDNPdmSessionUtil::GetRefFileNodesTag()) + "><" +
      Str(KDNPdmSessionUtil::GetRefFileNodeTag()) + "><psnNode/>" +
      Record("filePdmObj", "NEW_IN_TRANSACTION", "F-ASM") + "</" + Str(KDNPdmSessionUtil::GetRefFileNodeTag()) +
      "></" + Str(KDNPdmSessionUtil::GetRefFileNodesTag()) + "></r>";
  ASSERT_EQ("ok", Outcome(State.UpdateStructureFromXml(ParseDocument(Reply))));
  ASSERT_EQ(KDN_TRANSACTION_STATUS_SUCCEEDED, Status(State));
  // The children recorded for the root before: one that is gone.
  CATUnicodeString usRootPartNumber;
  ASSERT_EQ(S_OK, KDNIPsnNode_var(m_S.spRoot)->GetCatiaPartNumber(&usRootPartNumber, FALSE));
  CATListValCATUnicodeString Stale;
  Stale.Append(usRootPartNumber + "/Gone.1");
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetChildInstanceInfosAtLoad(usRootPartNumber, Stale, FALSE));
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanTemporaryHashtables());  // the load has ended
  ASSERT_EQ("ok", Outcome(State.FinalizeTransaction()));

  // The root's current children are recorded in place of those.
  CATListValCATUnicodeString Recorded;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildInstanceInfosAtLoad(usRootPartNumber, &Recorded, FALSE, nullptr));
  std::string RecordedText;
  for (int i = 1; i <= Recorded.Size(); i++) RecordedText += Str(Recorded[i]) + ";";
  for (const char* pcChild : {"/PartA.1;", "/PartA.2;", "/Sub.1;"})
    EXPECT_NE(std::string::npos, RecordedText.find(pcChild)) << pcChild << " in " << RecordedText;
  EXPECT_EQ(std::string::npos, RecordedText.find("Gone.1")) << RecordedText;

  const std::vector<std::string> Expected = {"F-ASM", "F-PART-A.CATPart/R-A1", "F-PART-A.CATPart/R-A2",
                                             "F-SUB/R-SUB"};
  for (size_t i = 0; i < Products.size(); i++)
    EXPECT_EQ(Expected[i], Registered(Products[i], i == 0)) << InstanceName(Products[i]);
  EXPECT_EQ(KDN_TRANSACTION_STATUS_SUCCEEDED, Status(State));
  EXPECT_NE("ok", Outcome(State.FinalizeTransaction())) << "a second finalisation of the same reply";
  for (size_t i = 0; i < Products.size(); i++)
    EXPECT_EQ(Expected[i], Registered(Products[i], i == 0)) << InstanceName(Products[i]) << " after the refusal";
}

// A part made in the context of another product: the finalisation puts a
// new instance of it into that product in place of the one made there, with
// the same instance name; the other instances stay as they were.
TEST_F(SyncStateTree, APartMadeInContextGetsANewInstanceInItsContextProduct) {
  ReadIntoGlobalContainer(FileObject("F-SUB", "SUB", "SUB.CATProduct"));
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
  ASSERT_EQ("ok", Outcome(State.BuildStructure(m_S.spSubRef, CATIEditor_var(), TRUE)));
  ASSERT_EQ(S_OK, State.SetCreateInContext(m_S.spRoot));
  const std::string Reply = "<r><transactionStatus>SUCCEEDED</transactionStatus><mainPsnNodeForSync>" +
                            Record("mainFilePdmNodeForSync", "NEW_IN_TRANSACTION", "F-SUB") +
                            "</mainPsnNodeForSync><" + Str(KDNPdmSessionUtil::GetRefFileNodesTag()) + "><" +
                            Str(KDNPdmSessionUtil::GetRefFileNodeTag()) + "><psnNode/>" +
                            Record("filePdmObj", "NEW_IN_TRANSACTION", "F-SUB") + "</" +
                            Str(KDNPdmSessionUtil::GetRefFileNodeTag()) + "></" +
                            Str(KDNPdmSessionUtil::GetRefFileNodesTag()) + "></r>";
  ASSERT_EQ("ok", Outcome(State.UpdateStructureFromXml(ParseDocument(Reply))));
  ASSERT_EQ(KDN_TRANSACTION_STATUS_SUCCEEDED, Status(State));
  const CATBaseUnknown_var spOldSub(m_S.spSub1), spOldPartA(m_S.spPartA1);
  ASSERT_EQ("ok", Outcome(State.FinalizeTransaction()));
  const CATIProduct_var spNewSub = kdn_psn_fixture::PsnChildNamed(m_S.spRoot, "Sub.1");
  ASSERT_TRUE(!!spNewSub);
  EXPECT_FALSE(CATBaseUnknown_var(spNewSub) == spOldSub) << "a new instance";
  EXPECT_TRUE(CATBaseUnknown_var(spNewSub->GetReferenceProduct()) == CATBaseUnknown_var(m_S.spSubRef));
  EXPECT_TRUE(CATBaseUnknown_var(kdn_psn_fixture::PsnChildNamed(m_S.spRoot, "PartA.1")) == spOldPartA);
  int iSubs = 0;
  const std::unique_ptr<CATListValCATBaseUnknown_var> pChildren(m_S.spRoot->GetChildren());
  ASSERT_NE(nullptr, pChildren);
  for (int i = 1; i <= pChildren->Size(); i++) {
    const CATIProduct_var spChild((*pChildren)[i]);
    if (!!spChild && CATBaseUnknown_var(spChild->GetReferenceProduct()) == CATBaseUnknown_var(m_S.spSubRef)) iSubs++;
  }
  EXPECT_EQ(1, iSubs) << "the instance made in the context is gone";
}

// The design tables PDM relates to a referenced file of the reply are known
// to the load registry after the finalisation, under their file-object
// information; before it the registry knows none.
class SyncStateTreeDesignTables : public SyncStateTree {
 protected:
  std::string MoreSchema() const override {
    return "<object name=\"CAD DesignTable\" displayName=\"CAD DesignTable\" icon=\"I_KdnDocument\"/>"
           "<relation name=\"DT Rel\" displayName=\"DT Rel\" icon=\"I_KdnPartDoc\" createAllowed=\"true\" "
           "expandAllowed=\"true\"/>";
  }
  KDNSessionAttrs MoreSession() const override {
    return {{"UseDesignTables", "true"},
            {"CatiaDesignTableRelType", "DT Rel"},
            {"CATDesignTableType", "CAD DesignTable"}};
  }
};

TEST_F(SyncStateTreeDesignTables, TheFinalisationRegistersTheDesignTablesOfTheReferencedFiles) {
  ReadIntoGlobalContainer(
      FileObject("F-SUB", "SUB", "SUB.CATProduct") +
      "<o><a name=\"id\">DT-1</a><a name=\"itemtype\">CAD DesignTable</a>"
      "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"" +
      Str(KDNPdmSessionUtil::GetCatiaPartNumberAttr()) + "\">BOLTS</v><v name=\"" +
      Str(KDNPdmSessionUtil::GetFileNameAttr()) +
      "\">BOLTS.xls</v><v name=\"KdnPdmFileObjInfo\">BOLTS/CAD DesignTable</v></a></o>"
      "<r><a name=\"id\">R-DT</a><a name=\"reltype\">DT Rel</a><a name=\"itemtype\">DT Rel</a>"
      "<a name=\"source_type\">CAD Part</a><a name=\"source_id\">F-SUB</a>"
      "<a name=\"related_id\">DT-1</a></r>");
  auto Registered = []() {
    KDNIPdmNode_var spFile;
    kdn_test::ForgetError(g_KDNLoadManager.GetPdmFileForPdmObjName(KDNIPdmUpdCtx_var(), "BOLTS/CAD DesignTable",
                                                                   &spFile, 0, LINK_INFO_DEFAULT));
    return !!spFile ? Str(spFile->GetPdmKey()) : std::string("-");
  };
  ASSERT_EQ("-", Registered());
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
  ASSERT_EQ("ok", Outcome(State.BuildStructure(m_S.spSubRef, CATIEditor_var(), TRUE)));
  // The records name the file object of the graph (its own class and key).
  CATUnicodeString usClassAttr, usKeyAttr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetClassAttr(&usClassAttr));
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetKeyAttr(&usKeyAttr));
  const auto FileRecord = [&](const char* iTag) {
    return std::string("<") + iTag + " pdmStatus=\"EXISTING\" pdmClass=\"CAD Part\" pdmInfo=\"-\"><pdmNode><a name=\"" +
           Str(usClassAttr) + "\">CAD Part</a><a name=\"" + Str(usKeyAttr) + "\">F-SUB</a></pdmNode></" + iTag + ">";
  };
  const std::string Reply = "<r><transactionStatus>SUCCEEDED</transactionStatus><mainPsnNodeForSync>" +
                            FileRecord("mainFilePdmNodeForSync") + "</mainPsnNodeForSync><" +
                            Str(KDNPdmSessionUtil::GetRefFileNodesTag()) + "><" +
                            Str(KDNPdmSessionUtil::GetRefFileNodeTag()) + "><psnNode/>" +
                            FileRecord("filePdmObj") + "</" +
                            Str(KDNPdmSessionUtil::GetRefFileNodeTag()) + "></" +
                            Str(KDNPdmSessionUtil::GetRefFileNodesTag()) + "></r>";
  ASSERT_EQ("ok", Outcome(State.UpdateStructureFromXml(ParseDocument(Reply))));
  ASSERT_EQ(KDN_TRANSACTION_STATUS_SUCCEEDED, Status(State));
  ASSERT_EQ("ok", Outcome(State.FinalizeTransaction()));
  EXPECT_EQ("DT-1", Registered());
}

// In BOM mode the part that the transaction made or found for the main
// product is registered under its part number; before the finalisation the
// registry knows no part of that number.
TEST_F(SyncStateTree, TheFinalisationRegistersThePartOfTheMainProductInBomMode) {
  StoreSession(KDNMergeSessionAttrs(kdn_psn_fixture::PsnFileSession(), {{"CatiaDocStructRelType", "Part Document"}}));
  CATUnicodeString usClassAttr, usKeyAttr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetClassAttr(&usClassAttr));
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetKeyAttr(&usKeyAttr));
  ReadIntoGlobalContainer("<o><a name=\"id\">P-A</a><a name=\"itemtype\">Component</a>"
                          "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"" +
                          Str(KDNPdmSessionUtil::GetCatiaPartNumberAttr()) + "\">PART-A</v></a></o>");
  // PART-A is a part of the BOM, no auxiliary file.
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(m_S.spPartARef, FALSE, CATUnicodeString(), FALSE));
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), TRUE);
  ASSERT_EQ("ok", Outcome(State.BuildStructure(m_S.spPartARef, CATIEditor_var(), TRUE)));
  KDNIPdmNode_var spPart;
  kdn_test::ForgetError(g_KDNLoadManager.GetPdmPartForPartNumber("PART-A", &spPart));
  ASSERT_TRUE(!spPart) << "no part registered before";

  const std::string PartRecord =
      "<partPdmNodeForSync pdmStatus=\"NEW_IN_TRANSACTION\" pdmClass=\"Component\" pdmInfo=\"-\"><pdmNode><a name=\"" +
      Str(usClassAttr) + "\">Component</a><a name=\"" + Str(usKeyAttr) + "\">P-A</a></pdmNode></partPdmNodeForSync>";
  const std::string Reply = "<r><transactionStatus>SUCCEEDED</transactionStatus><mainPsnNodeForSync>" + PartRecord +
                            Record("mainFilePdmNodeForSync", "EXISTING", "F-PART-A.CATPart") +
                            "</mainPsnNodeForSync></r>";
  ASSERT_EQ("ok", Outcome(State.UpdateStructureFromXml(ParseDocument(Reply))));
  ASSERT_EQ(KDN_TRANSACTION_STATUS_SUCCEEDED, Status(State));
  ASSERT_EQ("ok", Outcome(State.FinalizeTransaction()));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmPartForPartNumber("PART-A", &spPart));
  ASSERT_TRUE(!!spPart);
  EXPECT_EQ("P-A", Str(spPart->GetPdmKey()));
}

// In BOM mode a main file the transaction created is registered under the
// part number of the part, not under the one its own file object carries.
TEST_F(SyncStateTree, TheFinalisationRegistersANewMainFileUnderThePartsNumberInBomMode) {
  StoreSession(KDNMergeSessionAttrs(kdn_psn_fixture::PsnFileSession(), {{"CatiaDocStructRelType", "Part Document"}}));
  CATUnicodeString usClassAttr, usKeyAttr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetClassAttr(&usClassAttr));
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetKeyAttr(&usKeyAttr));
  ReadIntoGlobalContainer("<o><a name=\"id\">P-A</a><a name=\"itemtype\">Component</a>"
                          "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"" +
                          Str(KDNPdmSessionUtil::GetCatiaPartNumberAttr()) + "\">PART-A</v></a></o>" +
                          FileObject("F-NEW", "PART-A-FILE", "PART-A.CATPart"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(m_S.spPartARef, FALSE, CATUnicodeString(), FALSE));
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), TRUE);
  ASSERT_EQ("ok", Outcome(State.BuildStructure(m_S.spPartARef, CATIEditor_var(), TRUE)));

  const std::string PartRecord =
      "<partPdmNodeForSync pdmStatus=\"EXISTING\" pdmClass=\"Component\" pdmInfo=\"-\"><pdmNode><a name=\"" +
      Str(usClassAttr) + "\">Component</a><a name=\"" + Str(usKeyAttr) + "\">P-A</a></pdmNode></partPdmNodeForSync>";
  const std::string Reply = "<r><transactionStatus>SUCCEEDED</transactionStatus><mainPsnNodeForSync>" + PartRecord +
                            Record("mainFilePdmNodeForSync", "NEW_IN_TRANSACTION", "F-NEW") +
                            "</mainPsnNodeForSync></r>";
  ASSERT_EQ("ok", Outcome(State.UpdateStructureFromXml(ParseDocument(Reply))));
  ASSERT_EQ(KDN_TRANSACTION_STATUS_SUCCEEDED, Status(State));
  ASSERT_EQ("ok", Outcome(State.FinalizeTransaction()));
  for (const char* pcPartNumber : {"PART-A", "PART-A-FILE"}) {
    KDNIPdmNode_var spFile;
    kdn_test::ForgetError(
        g_KDNLoadManager.GetPdmFileForPartNumber(KDNIPdmUpdCtx_var(), pcPartNumber, &spFile, LINK_INFO_DEFAULT));
    const std::string Expected = std::string(pcPartNumber) == "PART-A" ? "F-NEW" : "-";
    EXPECT_EQ(Expected, !!spFile ? Str(spFile->GetPdmKey()) : std::string("-")) << pcPartNumber;
  }
}

// A drawing whose file the transaction created: the finalisation registers
// that file (without product), so that the load registry knows it under its
// PDM object name.
// In BOM mode the finalisation of an assembly's part records the part
// numbers of its non-BOM reference children (PART-B, an auxiliary file here)
// under the assembly's part number, as a load records them.
TEST_F(SyncStateTree, TheFinalisationRecordsTheNonBomChildrenOfTheMainAssemblyInBomMode) {
  StoreSession(KDNMergeSessionAttrs(kdn_psn_fixture::PsnFileSession(), {{"CatiaDocStructRelType", "Part Document"}}));
  CATUnicodeString usClassAttr, usKeyAttr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetClassAttr(&usClassAttr));
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetKeyAttr(&usKeyAttr));
  ReadIntoGlobalContainer(FileObject("F-SUB", "SUB", "SUB.CATProduct") +
                          "<o><a name=\"id\">P-S</a><a name=\"itemtype\">Assembly</a>"
                          "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"" +
                          Str(KDNPdmSessionUtil::GetCatiaPartNumberAttr()) +
                          "\">SUB</v><v name=\"KdnIsEditAllowed\">false</v></a></o>");
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(m_S.spSubRef, FALSE, CATUnicodeString(), FALSE));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(m_S.spPartBRef, TRUE, CATUnicodeString(), FALSE));
  auto Recorded = []() {
    CATListValCATUnicodeString PartNumbers;
    kdn_test::ForgetError(g_KDNLoadManager.GetNonBomRefChildPartNumbersAtLoad("SUB", &PartNumbers));
    std::string Text;
    for (int i = 1; i <= PartNumbers.Size(); i++) Text += Str(PartNumbers[i]) + ";";
    return Text;
  };
  ASSERT_EQ("", Recorded());
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), TRUE);
  ASSERT_EQ("ok", Outcome(State.BuildStructure(m_S.spSubRef, CATIEditor_var(), TRUE)));
  const std::string PartRecord =
      "<partPdmNodeForSync pdmStatus=\"NEW_IN_TRANSACTION\" pdmClass=\"Assembly\" pdmInfo=\"-\"><pdmNode><a name=\"" +
      Str(usClassAttr) + "\">Assembly</a><a name=\"" + Str(usKeyAttr) + "\">P-S</a></pdmNode></partPdmNodeForSync>";
  const std::string FileNode = "<pdmNode><a name=\"" + Str(usClassAttr) + "\">CAD Part</a><a name=\"" +
                               Str(usKeyAttr) + "\">F-SUB</a></pdmNode>";
  const std::string Reply =
      "<r><transactionStatus>SUCCEEDED</transactionStatus><mainPsnNodeForSync>" + PartRecord +
      "<mainFilePdmNodeForSync pdmStatus=\"EXISTING\" pdmClass=\"CAD Part\" pdmInfo=\"-\">" + FileNode +
      "</mainFilePdmNodeForSync></mainPsnNodeForSync><" + Str(KDNPdmSessionUtil::GetRefFileNodesTag()) + "><" +
      Str(KDNPdmSessionUtil::GetRefFileNodeTag()) + "><psnNode/><filePdmObj pdmStatus=\"EXISTING\" "
      "pdmClass=\"CAD Part\" pdmInfo=\"-\">" + FileNode + "</filePdmObj></" +
      Str(KDNPdmSessionUtil::GetRefFileNodeTag()) + "></" + Str(KDNPdmSessionUtil::GetRefFileNodesTag()) + "></r>";
  ASSERT_EQ("ok", Outcome(State.UpdateStructureFromXml(ParseDocument(Reply))));
  ASSERT_EQ(KDN_TRANSACTION_STATUS_SUCCEEDED, Status(State));
  ASSERT_EQ("ok", Outcome(State.FinalizeTransaction()));
  EXPECT_EQ("PART-B;", Recorded());
}

TEST_F(SyncStateTree, TheFinalisationRegistersTheNewFileOfAMainDrawing) {
  std::ofstream(Folder() / "D-1.CATDrawing", std::ios::binary) << "CATStandInDocument\t1\tCATDrawing\nend\n";
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::Open((Folder() / "D-1.CATDrawing").string().c_str(), pDrawing));
  const CATIEditor_var spEditor(pDrawing);
  ASSERT_TRUE(!!spEditor);
  ReadIntoGlobalContainer(FileObject("F-D", "D-1", "D-1.CATDrawing"));
  auto Registered = []() {
    KDNIPdmNode_var spFile;
    kdn_test::ForgetError(
        g_KDNLoadManager.GetPdmFileForPdmObjName(KDNIPdmUpdCtx_var(), "D-1/CAD Part", &spFile, 0, LINK_INFO_DEFAULT));
    return !!spFile ? Str(spFile->GetPdmKey()) : std::string("-");
  };
  ASSERT_EQ("-", Registered());
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
  ASSERT_EQ("ok", Outcome(State.BuildStructure(CATIProduct_var(), spEditor, TRUE)));
  CATUnicodeString usClassAttr, usKeyAttr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetClassAttr(&usClassAttr));
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetKeyAttr(&usKeyAttr));
  // The record's class is the drawing class: the file goes in as a document
  // without product.
  const std::string Reply =
      "<r><transactionStatus>SUCCEEDED</transactionStatus><mainPsnNodeForSync>"
      "<mainFilePdmNodeForSync pdmStatus=\"NEW_IN_TRANSACTION\" pdmClass=\"CAD Drawing\" pdmInfo=\"-\"><pdmNode>"
      "<a name=\"" + Str(usClassAttr) + "\">CAD Part</a><a name=\"" + Str(usKeyAttr) + "\">F-D</a>"
      "</pdmNode></mainFilePdmNodeForSync></mainPsnNodeForSync></r>";
  ASSERT_EQ("ok", Outcome(State.UpdateStructureFromXml(ParseDocument(Reply))));
  ASSERT_EQ(KDN_TRANSACTION_STATUS_SUCCEEDED, Status(State));
  ASSERT_EQ("ok", Outcome(State.FinalizeTransaction()));
  EXPECT_EQ("F-D", Registered());
}

// In BOM mode the drawing that stands for itself among the part's auxiliary
// drawings is registered with the part: the load registry then finds the
// part under the drawing file's object name.
TEST_F(SyncStateTree, TheFinalisationRegistersANewAuxiliaryDrawingWithItsPartInBomMode) {
  StoreSession(KDNMergeSessionAttrs(kdn_psn_fixture::PsnFileSession(), {{"CatiaDocStructRelType", "Part Document"}}));
  std::ofstream(Folder() / "D-1.CATDrawing", std::ios::binary) << "CATStandInDocument\t1\tCATDrawing\nend\n";
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::Open((Folder() / "D-1.CATDrawing").string().c_str(), pDrawing));
  const CATIEditor_var spEditor(pDrawing);
  ASSERT_TRUE(!!spEditor);
  ReadIntoGlobalContainer(FileObject("F-D", "D-1", "D-1.CATDrawing") +
                          "<o><a name=\"id\">P-D</a><a name=\"itemtype\">Component</a>"
                          "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"" +
                          Str(KDNPdmSessionUtil::GetCatiaPartNumberAttr()) + "\">D-1</v></a></o>");
  auto PartOfDrawing = []() {
    KDNIPdmNode_var spPart;
    kdn_test::ForgetError(g_KDNLoadManager.GetPdmPartForPdmObjName(KDNIPdmUpdCtx_var(), "D-1/CAD Part", &spPart, 0));
    return !!spPart ? Str(spPart->GetPdmKey()) : std::string("-");
  };
  ASSERT_EQ("-", PartOfDrawing());
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), TRUE);
  ASSERT_EQ("ok", Outcome(State.BuildStructure(CATIProduct_var(), spEditor, TRUE)));
  CATUnicodeString usClassAttr, usKeyAttr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetClassAttr(&usClassAttr));
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetKeyAttr(&usKeyAttr));
  const std::string Properties = Str(KDNPdmSessionUtil::GetCatiaPropertiesAttr());
  const std::string FileNode = "<pdmNode><a name=\"" + Str(usClassAttr) + "\">CAD Part</a><a name=\"" +
                               Str(usKeyAttr) + "\">F-D</a></pdmNode>";
  const std::string Reply =
      "<r><transactionStatus>SUCCEEDED</transactionStatus><mainPsnNodeForSync>"
      "<partPdmNodeForSync pdmStatus=\"NEW_IN_TRANSACTION\" pdmClass=\"Component\" pdmInfo=\"-\"><pdmNode><a name=\"" +
      Str(usClassAttr) + "\">Component</a><a name=\"" + Str(usKeyAttr) + "\">P-D</a></pdmNode></partPdmNodeForSync>"
      "<mainFilePdmNodeForSync pdmStatus=\"EXISTING\" pdmClass=\"CAD Drawing\" pdmInfo=\"-\">" + FileNode +
      "</mainFilePdmNodeForSync></mainPsnNodeForSync><auxDrwNodesForSync><auxDrwNodeForSync><drwNode><" +
      Properties + "><a name=\"" + Str(KDNPdmSessionUtil::GetFileNameAttr()) + "\">D-1.CATDrawing</a></" +
      Properties + "></drwNode><auxFilePdmNodeForSync pdmStatus=\"NEW_IN_TRANSACTION\" pdmClass=\"CAD Drawing\" "
      "pdmInfo=\"-\">" + FileNode + "</auxFilePdmNodeForSync></auxDrwNodeForSync></auxDrwNodesForSync></r>";
  ASSERT_EQ("ok", Outcome(State.UpdateStructureFromXml(ParseDocument(Reply))));
  ASSERT_EQ(KDN_TRANSACTION_STATUS_SUCCEEDED, Status(State));
  ASSERT_EQ("ok", Outcome(State.FinalizeTransaction()));
  EXPECT_EQ("P-D", PartOfDrawing());
}

// The file-structure half of an instance's corresponding nodes: the file
// relation registered for it counts when its child file carries the
// instance's part number (the child is then its part), and not when the
// child carries another one or none; the same inside a grouping walk, where
// the file-structure answer is kept.
TEST_F(SyncStateTree, TheFileRelationOfAnInstanceCountsWhenItsChildCarriesTheInstancesPartNumber) {
  struct Row {
    const char* what;
    std::string childFile;  // the relation's child file object
    const char* expected;
  };
  const std::string Info = "<a name=\"KdnInfo\" type=\"GenericNameValueList\">";
  const std::vector<Row> Rows = {
      {"the instance's part number", "", "R-A1 / F-PART-A.CATPart"},
      {"another part number", FileObject("F-OTHER", "OTHER", "OTHER.CATPart"), "-"},
      // With the part number the version of the file the registry holds for
      // it decides.
      {"the same part number in the same version", FileObject("F-OTHER", "PART-A", "PART-A.CATPart"),
       "R-A1 / F-OTHER"},
      {"the same part number in another version", FileObject("F-OTHER", "PART-A", "PART-A.CATPart", "2"), "-"},
      // Version strings are compared as they are: "01" is not "1".
      {"the same part number in a version written otherwise",
       FileObject("F-OTHER", "PART-A", "PART-A.CATPart", "01"), "-"},
      {"no part number",
       "<o><a name=\"id\">F-OTHER</a><a name=\"itemtype\">CAD Part</a>" + Info +
           "<v name=\"KdnVersion\">1</v></a></o>",
       "-"},
  };
  for (const Row& r : Rows) {
    for (const bool bInWalk : {false, true}) {
      SCOPED_TRACE(std::string(r.what) + (bInWalk ? ", in a walk" : ""));
      const char* Child = r.childFile.empty() ? "F-PART-A.CATPart" : "F-OTHER";
      LinkFile("PART-A.CATPart");
      ReadIntoGlobalContainer(FileObject("F-ASM", "ASM", "ASM.CATProduct") + r.childFile +
                              Relation("R-A1", "F-ASM", Child));
      ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(GlobalPdmNode("R-A1")), "ASM",
                                                                "PartA.1", "PartA.1"));
      const KDNILinkToKdn_var spLink(m_S.spPartA1);
      ASSERT_TRUE(!!spLink);
      std::string Answer;
      {
        std::unique_ptr<KDNLoadManager::LookUpRun> pRun;
        std::unique_ptr<KDNSyncWalkAnswers::Walk> pWalk;
        if (bInWalk) {
          pRun.reset(new KDNLoadManager::LookUpRun());
          pWalk.reset(new KDNSyncWalkAnswers::Walk());
        }
        // Asked twice: the second answer is the kept one in a walk.
        for (int i = 0; i < 2; i++) {
          CATBoolean bExists = FALSE;
          KDNIPdmRelNode_var spRel;
          KDNIPdmObjNode_var spPart;
          ASSERT_EQ(S_OK, spLink->CorrespondingPdmNodesExist(&bExists, &spRel, &spPart, NULL));
          const std::string Once = !spRel ? "-"
                                          : Str(spRel->GetPdmKey()) + " / " +
                                                (!spPart ? "-" : Str(KDNIPdmNode_var(spPart)->GetPdmKey()));
          if (i == 1) EXPECT_EQ(Answer, Once) << "asked again";
          Answer = Once;
        }
      }
      EXPECT_EQ(r.expected, Answer);
      KDNIPdmNodeCont_var spCont;
      ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont));
      spCont->Cleanup();
    }
  }
}

}  // namespace kdn_sync_state_tree_test
