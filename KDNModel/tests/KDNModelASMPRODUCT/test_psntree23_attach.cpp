// Attaching children under a product of the fixture's real structure (real
// product node data, the load registry, the exchange folder): the roads
// by document kind and origin, with what is marked and reported, the file
// that cannot be opened, and the exchange-folder files that are attached and
// never overwritten; the data of the update process check and the tables of
// processed references.

#include <gtest/gtest.h>

#include "CATDlgNotifyDriver.h"
#include "CATDocumentServices.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CATIPrdProperties.h"
#include "CATKnowledgeModel.h"
#include "KDNDesignTableUtil.h"
#include "CATIProduct.h"
#include "CATIRedrawEvent.h"
#include "CATPathUtil.h"
#include "CATListPtrCATDocument.h"
#include "CATSessionServices.h"
#include "KDNGlobVarsFakes.h"
#include "KDNHashTableCatBaseUnknownListValue.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmUpdCtx.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATMathBox.h"
#include "CATRep.h"
#include "CATViewer.h"
#include "CATViewpoint.h"
#include "CATVisManager.h"
#include "KDNVisUtil.h"
#include "CATListValKDNChangedCatiaPropertiesInfo.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNContextUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTestSupport.h"

namespace kdn_psntree23_attach_test {

using kdn_test::Outcome;

class PsnTree23Attach : public kdn_psn_fixture::PsnNodeTest {
 protected:
  void SetUp() override {
    kdn_psn_fixture::PsnNodeTest::SetUp();
    BuildStructure();
    KDNIPdmNodeCont_var spCont;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont));
    m_pGlobal = KDNGVInstallGlobal<KDNGVFakeGlobal>();
    m_pGlobal->m_spPdmNodeCont = spCont;
  }
  void TearDown() override {
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    kdn_psn_fixture::PsnNodeTest::TearDown();
  }
  void WriteExMapPart(const std::string& iPartNumber) const {
    std::ofstream(m_ExMap / (iPartNumber + ".CATPart"), std::ios::binary)
        << "CATStandInDocument\t1\tCATPart\nproduct\t1\t" << iPartNumber << "\nend\n";
  }
  // The information list joined by " | ".
  std::string InfoList() const {
    std::string Out;
    for (const std::string& Line : m_pGlobal->m_InfoList) Out += (Out.empty() ? "" : " | ") + Line;
    return Out;
  }
  // One attach under ASM: its outcome, the new child as "<instance name> ->
  // <part number>", and its marks.
  std::string Attach(const char* iType, const char* iPartNumber, unsigned char bCreateNew, const char* iFileName = "",
                     CATIProduct_var* pToReplace = nullptr) {
    m_S.pAsmDoc->SetDirty(FALSE);
    CATIProduct_var spParent = m_S.spRoot, spChild;
    const std::string Result = Outcome(KDNPsnTreeUtil::AttachPsnNode(iType, iPartNumber, iFileName, FALSE, &spParent,
                                                                     &spChild, bCreateNew, "", pToReplace));
    if (Result != "ok" || !spChild) return Result + (m_S.pAsmDoc->IsDirty() ? " (ASM modified)" : "");
    CATUnicodeString usName;
    spChild->GetPrdInstanceName(usName);
    unsigned char bCreated = FALSE, bIgnored = FALSE;
    g_KDNLoadManager.GetCreatedAtLoad(spChild, &bCreated);
    g_KDNLoadManager.GetIgnoreAtUpdateRef(spChild, &bIgnored, FALSE, FALSE);
    return kdn_test::Narrow(usName) + " -> " + kdn_test::Narrow(spChild->GetPartNumber()) +
           (m_S.pAsmDoc->IsDirty() ? ", ASM modified" : "") + (bCreated ? ", created at load" : "") +
           (bIgnored ? ", not uploaded" : "");
  }
  int ChildCount() const { return m_S.spRoot->GetChildrenCount(); }

  // The check over PART-A's update node with the options given.
  std::string Check(const char* iCheck, const char* iCheckPoint, const std::vector<std::pair<const char*, const char*>>& iOptions,
                    const KDNIPdmUpdCtx_var& spIPdmUpdCtx = KDNIPdmUpdCtx_var()) {
    KDNPsnNodeForUpdate Node{KDNIPdmUpdCtx_var()};
    EXPECT_EQ(S_OK, Node.SetReferenceNode(m_S.spPartARef));
    CATHashTabKDNHashTablePsnNodeForUpdateValue Nodes(KDNHashTablePsnNodeForUpdateValue::Hash,
                                                      KDNHashTablePsnNodeForUpdateValue::Compare, 20);
    EXPECT_EQ(S_OK, KDNHtUtil::SetValue("PART-A", Node, &Nodes));
    KDNHashTableNvSetValue Options(iCheck, 10);
    for (const auto& Option : iOptions) Options.SetValue(Option.first, Option.second);
    const std::string Result =
        Outcome(KDNPsnTreeUtil::CheckPsnNodeConsistency(iCheck, iCheckPoint, &Options, spIPdmUpdCtx, Nodes));
    KDNHashTableUtil::RemoveAll(&Nodes, TRUE);
    return Result;
  }

  KDNGVFakeGlobal* m_pGlobal = nullptr;
};

TEST_F(PsnTree23Attach, EachRoadAttachesItsChildAndMarksIt) {
  WriteExMapPart("FILE-1");
  struct Row {
    const char *type, *partNumber;
    unsigned char bCreateNew;
    const char* expected;
  } Rows[] = {
      // a document of the session is attached as it is
      {"CATPart", "PART-B", FALSE, "PART-B.1 -> PART-B, ASM modified, created at load"},
      // a new document when asked for one
      {"CATPart", "NEW-1", TRUE, "NEW-1.1 -> NEW-1, ASM modified, created at load"},
      // the file of the exchange folder
      {"CATPart", "FILE-1", FALSE, "FILE-1.1 -> FILE-1, ASM modified, created at load"},
      // a type that is no child document type changes nothing
      {"CATDrawing", "DRW-1", FALSE, "fail"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.partNumber);
    const int iBefore = ChildCount();
    const std::string Result = Attach(r.type, r.partNumber, r.bCreateNew);
    EXPECT_EQ(Result, r.expected);
    EXPECT_EQ(ChildCount(), iBefore + (Result == "fail" ? 0 : 1));
  }
  EXPECT_EQ(InfoList(), "");
  // A part number open in the session is that document's product, with the
  // new-node flag too: no second document of that part number.
  for (const unsigned char bCreateNew : {FALSE, TRUE}) {
    SCOPED_TRACE(bCreateNew ? "new-node flag" : "no new-node flag");
    CATIProduct_var spParent = m_S.spRoot, spChild;
    ASSERT_EQ(Outcome(KDNPsnTreeUtil::AttachPsnNode("CATPart", "PART-B", "", FALSE, &spParent, &spChild, bCreateNew, "",
                                                    nullptr)),
              "ok");
    ASSERT_TRUE(!!spChild);
    EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(spChild->GetReferenceProduct(), m_S.spPartBRef));
  }
  // A name from the server is a file name only as one path component: the
  // user is told the name refused.
  CATIProduct_var spParent = m_S.spRoot, spChild;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::AttachPsnNode("CATPart", "../escape", "", FALSE, &spParent, &spChild, FALSE, "", nullptr)),
            "KDNMessageUtil.FileNameFromPdmNotAllowed_1441 ../escape.CATPart");
}

// The roads that replace a product, create a product inside the parent's
// document, or take the file from a folder the caller names.
TEST_F(PsnTree23Attach, ReplacementsNewProductsAndFoldersTakeTheirRoad) {
  const std::filesystem::path Standard = m_Folder / "standard-parts";
  std::filesystem::create_directories(Standard);
  std::ofstream(Standard / "STD-1.CATPart", std::ios::binary)
      << "CATStandInDocument\t1\tCATPart\nproduct\t1\tSTD-1\nend\n";
  auto AttachAs = [&](const char* iType, const char* iPartNumber, unsigned char bNoProductCheck,
                      unsigned char bCreateNew, const std::string& iDirectory, CATIProduct_var* pToReplace) {
    m_S.pAsmDoc->SetDirty(FALSE);
    CATIProduct_var spParent = m_S.spRoot, spChild;
    const std::string Result =
        Outcome(KDNPsnTreeUtil::AttachPsnNode(iType, iPartNumber, "", bNoProductCheck, &spParent, &spChild, bCreateNew,
                                              iDirectory.c_str(), pToReplace));
    if (Result != "ok" || !spChild) return Result;
    CATUnicodeString usName;
    spChild->GetPrdInstanceName(usName);
    unsigned char bCreated = FALSE;
    g_KDNLoadManager.GetCreatedAtLoad(spChild, &bCreated);
    return kdn_test::Narrow(usName) + " -> " + kdn_test::Narrow(spChild->GetPartNumber()) +
           (m_S.pAsmDoc->IsDirty() ? ", ASM modified" : "") + (bCreated ? ", created at load" : "");
  };
  const int iBefore = ChildCount();
  // a product created inside the parent's document when no file is wanted
  EXPECT_EQ(AttachAs("CATProduct", "NEWP", TRUE, FALSE, "", nullptr), "NEWP.1 -> NEWP, ASM modified, created at load");
  // a standard part from the caller's folder, not from the exchange folder
  EXPECT_EQ(AttachAs("CATPart", "STD-1", FALSE, FALSE, Standard.string(), nullptr),
            "STD-1.1 -> STD-1, ASM modified, created at load");
  CATDocument* pStandard = nullptr;
  const std::string StandardPath = (Standard / "STD-1.CATPart").string();
  EXPECT_TRUE(SUCCEEDED(CATDocumentServices::GetDocumentInSession(StandardPath.c_str(), pStandard)) && pStandard &&
              pStandard->StorageName() == StandardPath.c_str())
      << "the standard part is the folder's file";
  EXPECT_EQ(InfoList(), "");
  EXPECT_EQ(ChildCount(), iBefore + 2);
  // a document of the session in place of an instance
  CATIProduct_var spToReplace = m_S.spPartA1;
  EXPECT_EQ(AttachAs("CATPart", "PART-B", FALSE, FALSE, "", &spToReplace), "PartA.1 -> PART-B, ASM modified, created at load");
  // a new document in place of an instance, even when the part number is open
  spToReplace = m_S.spPartA2;
  EXPECT_EQ(AttachAs("CATPart", "PART-B", FALSE, TRUE, "", &spToReplace),
            "PartA.2 -> Part1, ASM modified, created at load");
  EXPECT_EQ(ChildCount(), iBefore + 2);
  // a product without a father (the root) leaves no parent to replace it
  // in: the attach fails before a new document is made
  const int iDocuments = ::ListDocuments()->Size();
  spToReplace = m_S.spRoot;
  EXPECT_NE(AttachAs("CATPart", "PART-C", FALSE, TRUE, "", &spToReplace), "ok");
  EXPECT_EQ(::ListDocuments()->Size(), iDocuments) << "no new document stays in the session";
  EXPECT_EQ(ChildCount(), iBefore + 2);
}

// A part is no parent: the attach is refused, the user is told which
// document could not be attached where, and the part is not touched.
TEST_F(PsnTree23Attach, APartIsRefusedAsParentWithAWarning) {
  WriteExMapPart("FILE-2");
  m_S.pPartADoc->SetDirty(FALSE);
  const int iBefore = m_S.spPartARef->GetChildrenCount();
  CATIProduct_var spParent = m_S.spPartARef, spChild;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::AttachPsnNode("CATPart", "FILE-2", "", FALSE, &spParent, &spChild, FALSE, "",
                                                  nullptr)),
            "fail");
  EXPECT_TRUE(!spChild);
  EXPECT_EQ(m_S.spPartARef->GetChildrenCount(), iBefore);
  EXPECT_FALSE(m_S.pPartADoc->IsDirty());
  const std::string List = InfoList();
  EXPECT_NE(List.find("FILE-2.CATPart"), std::string::npos) << List;
  EXPECT_NE(List.find("PART-A"), std::string::npos) << List;
}

// A child file that cannot be opened: an empty component keeps the structure
// whole, the user is told which file is missing, and the update never
// uploads the stand-in.
TEST_F(PsnTree23Attach, AFileThatCannotBeOpenedIsReportedAndNeverUploaded) {
  const int iBefore = ChildCount();
  EXPECT_EQ(Attach("CATPart", "GONE-1", FALSE), "GONE-1.1 -> GONE-1, ASM modified, created at load, not uploaded");
  EXPECT_EQ(ChildCount(), iBefore + 1);
  const std::string List = InfoList();
  EXPECT_NE(List.find("GONE-1.CATPart"), std::string::npos) << List;
}

// A child file whose root carries the parent's own part number would put the
// parent below itself: the attach is refused, the user is told which
// document and part number, and nothing is added or marked.
TEST_F(PsnTree23Attach, AChildWithTheParentsPartNumberIsRefusedWithAWarning) {
  WriteExMapPart("FIX-7");
  m_S.pAsmDoc->SetDirty(FALSE);
  const int iBefore = m_S.spFixRef->GetChildrenCount();
  CATIProduct_var spParent = m_S.spFix1, spChild;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::AttachPsnNode("CATPart", "FIX-7", "", TRUE, &spParent, &spChild, FALSE, "",
                                                  nullptr)),
            "fail");
  EXPECT_TRUE(!spChild);
  EXPECT_EQ(m_S.spFixRef->GetChildrenCount(), iBefore);
  EXPECT_FALSE(m_S.pAsmDoc->IsDirty());
  const std::string List = InfoList();
  EXPECT_NE(List.find("The part number \"FIX-7\" of \"FIX-7.CATPart\" already exists in the structure."),
            std::string::npos)
      << List;
}

// Exchange-folder files: a new node whose file is already in the exchange
// folder is attached from it (the clash is reported), never replaced by a
// new document saved over it later.
TEST_F(PsnTree23Attach, ExchangeFolderFilesAreAttachedNotReplaced) {
  struct Row {
    const char* partNumber;
    bool fileThere;
    const char* expected;
    bool reported;
  } Rows[] = {
      {"NEW-2", false, "NEW-2.1 -> NEW-2, ASM modified, created at load", false},
      {"OLD-2", true, "OLD-2.1 -> OLD-2, ASM modified, created at load", true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.partNumber);
    m_pGlobal->m_InfoList.clear();
    std::string Before;
    if (r.fileThere) {
      WriteExMapPart(r.partNumber);
      std::ifstream In(m_ExMap / (std::string(r.partNumber) + ".CATPart"), std::ios::binary);
      Before.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(Attach("CATPart", r.partNumber, TRUE), r.expected);
    CATDocument* pDocument = nullptr;
    const std::string Path = (m_ExMap / (std::string(r.partNumber) + ".CATPart")).string();
    EXPECT_EQ(SUCCEEDED(CATDocumentServices::GetDocumentInSession(Path.c_str(), pDocument)) && pDocument &&
                  pDocument->StorageName() == Path.c_str(),
              r.fileThere)
        << "the session's document is the exchange folder's file";
    if (r.fileThere) {
      std::ifstream In(Path, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()), Before);
    }
    EXPECT_EQ(InfoList().find(std::string(r.partNumber) + ".CATPart") != std::string::npos, r.reported) << InfoList();
  }
}

// Replacing an instance by a file of the exchange folder: the new component
// takes the old one's place and instance name under the same father.
TEST_F(PsnTree23Attach, AnInstanceIsReplacedByAFileOfTheExchangeFolder) {
  WriteExMapPart("FILE-R");
  const int iBefore = ChildCount();
  CATIProduct_var spToReplace = m_S.spPartA1;
  EXPECT_EQ(Attach("CATPart", "FILE-R", FALSE, "", &spToReplace), "PartA.1 -> FILE-R, ASM modified, created at load");
  EXPECT_EQ(ChildCount(), iBefore);
  const CATIProduct_var spNew = kdn_psn_fixture::PsnChildNamed(m_S.spRoot, "PartA.1");
  ASSERT_TRUE(!!spNew);
  EXPECT_EQ(kdn_test::Narrow(spNew->GetPartNumber()), "FILE-R");
}

// A replaced instance hands the CATIA file it stood for on to its successor
// ("replaces"), for the server's replace method; without that method, or for
// an instance that stood for no file, the successor carries no mark.
TEST_F(PsnTree23Attach, TheSuccessorOfAReplacedInstanceNamesTheFileItReplaces) {
  UseFileSession("");
  WriteExMapPart("FILE-R");
  const std::string Path = (m_ExMap / "FILE-R.CATPart").string();
  const auto Replaces = [&](CATIProduct_var spChild) {
    CATListValCATUnicodeString Names, Values;
    EXPECT_EQ(S_OK, Psn(spChild)->GetSyncInfoAttributes(&Names, &Values, FALSE, FALSE));
    for (int i = 1; i <= Names.Size(); i++)
      if (Names[i] == "replaces") return kdn_test::Narrow(Values[i]);
    return std::string("-");
  };
  LinkFile("PART-A.CATPart");
  // A replace method named with an empty value is no method: no key, even
  // for an instance of a file PDM knows.
  {
    KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
    Attrs.push_back({"CustomMethod_ProcessReplaceInstance", ""});
    StoreSession(Attrs);
    CATUnicodeString usKey("stale");
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetReplacedNodePdmKey(m_S.spPartA2, &usKey)), "fail");
    EXPECT_EQ(kdn_test::Narrow(usKey), "");
  }
  // Both roads that replace an instance: the replacement itself and the
  // attach of a file in place of an instance.
  const struct {
    const char* what;
    bool attach;
    bool method;
    const char* instance;
    const char* mark;
  } Rows[] = {
      {"the attach, the method and the file", true, true, "PartA.1", "F-PART-A.CATPart"},
      {"no replace method", false, false, "Sub.1", "-"},
      {"the method, an instance of no file", false, true, "Sub.1", "-"},
      {"the method and the file", false, true, "PartA.2", "F-PART-A.CATPart"},
  };
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.what);
    KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
    if (r.method) Attrs.push_back({"CustomMethod_ProcessReplaceInstance", "KdnReplaceInstance"});
    StoreSession(Attrs);
    CATIProduct_var spParent = m_S.spRoot;
    CATIProduct_var spChild = kdn_psn_fixture::PsnChildNamed(m_S.spRoot, r.instance);
    ASSERT_TRUE(!!spChild);
    if (r.attach) {
      CATIProduct_var spNew;
      ASSERT_EQ(Outcome(KDNPsnTreeUtil::AttachPsnNode("CATPart", "FILE-R", "", FALSE, &spParent, &spNew, FALSE, "",
                                                      &spChild)),
                "ok");
      spChild = spNew;
    } else {
      ASSERT_EQ(Outcome(KDNPsnTreeUtil::ReplaceProduct(spParent, Path.c_str(), &spChild, NULL_var)), "ok");
    }
    EXPECT_EQ(kdn_test::Narrow(spChild->GetPartNumber()), "FILE-R");
    EXPECT_EQ(Replaces(spChild), r.mark);
  }
}

// The PDM nodes linked to products: a product without a linked node gives a
// plain failure and a null handle; the nodes of a whole structure come once
// each, also when several products lead to one object.
TEST_F(PsnTree23Attach, ThePdmNodesLinkedToProductsAndToAWholeStructure) {
  UseFileSession("");
  LinkFile("PART-A.CATPart");
  const auto Key = [](const KDNIPdmNode_var& spNode) { return !spNode ? std::string("<null>")
                                                                      : kdn_test::Narrow(spNode->GetPdmKey()); };
  const struct {
    const char* what;
    CATIProduct_var spProduct;
    const char* outcome;
    const char* key;
  } Rows[] = {
      {"an instance of the linked file", m_S.spPartA1, "ok", "F-PART-A.CATPart"},
      {"the linked file's reference", m_S.spPartARef, "ok", "F-PART-A.CATPart"},
      {"a product PDM knows nothing of", m_S.spSubRef, "fail", "<null>"},
  };
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.what);
    KDNIPdmNode_var spFile = GlobalPdmNode("F-PART-A.CATPart");
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetPdmCatiaFileNode(r.spProduct, &spFile)), r.outcome);
    EXPECT_EQ(Key(spFile), r.key);
  }
  KDNIPdmNode_var spStruc = GlobalPdmNode("F-PART-A.CATPart");
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetPdmProdStrucNode(m_S.spSubRef, &spStruc)), "fail");
  EXPECT_TRUE(!spStruc) << "a failed look-up leaves no stale node behind";
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetPdmCatiaFileNode(CATIProduct_var(), &spStruc)).substr(0, 18),
            "NoInterfaceERR_100");
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetPdmCatiaFileNode(m_S.spPartA1, nullptr)).substr(0, kdn_test::kAssertionFailed.size()),
            kdn_test::kAssertionFailed);

  // PART-A, used twice, and PART-B, whose file the load took from the same
  // object, lead to that one object.
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddCatiaFilePdmItem(GlobalPdmNode("F-PART-A.CATPart"), nullptr, "PART-B",
                                                       KDNIPdmNode_var(), nullptr));
  CATListValCATBaseUnknown_var PdmNodes;
  PdmNodes.Append(m_S.spRoot);
  ASSERT_EQ(Outcome(KDNPsnTreeUtil::GetUniquePdmNodesOfPsnStructure(m_S.spRoot, &PdmNodes)), "ok");
  std::vector<std::string> Keys;
  for (int i = 1; i <= PdmNodes.Size(); i++) Keys.push_back(Key(KDNIPdmNode_var(PdmNodes[i])));
  EXPECT_EQ(Keys, std::vector<std::string>{"F-PART-A.CATPart"});
}

// The update process check's data of a CATPart instance: its reference's
// part number, file name and type; each key overwritten by a second product.
TEST_F(PsnTree23Attach, TheUpdateCheckDataComeFromTheReferencesDocument) {
  CATHashTabKDNHashTableStringValue Table(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 20);
  auto Read = [&](const char* iKey) {
    CATUnicodeString usValue;
    KDNHtUtil::GetValue(Table, iKey, &usValue);
    return kdn_test::Narrow(usValue);
  };
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::ExportDataForPdmUpdateProcessCheck(m_S.spPartA1, &Table, TRUE)), "ok");
  EXPECT_EQ(Read("CatiaPartNumber") + " " + Read("CatiaFileName") + " " + Read("CatiaFileType") + " " +
                Read("CatiaFileIsModified"),
            "PART-A PART-A.CATPart CATPart true");
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::ExportDataForPdmUpdateProcessCheck(m_S.spSub1, &Table, FALSE)), "ok");
  EXPECT_EQ(Read("CatiaPartNumber") + " " + Read("CatiaFileName") + " " + Read("CatiaFileType"),
            "SUB SUB.CATProduct CATProduct");

  // A shape file's node: its own part number, the file name of its node
  // type and the node type as file type.
  std::ofstream(Folder() / "SHAPE.cgr", std::ios::binary) << "CATStandInDocument\t1\tcgr\nproduct\t1\tSHAPE\nend\n";
  CATDocument* pShapeDoc = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::Open((Folder() / "SHAPE.cgr").string().c_str(), pShapeDoc));
  const CATIProduct_var spShape = m_S.spRoot->AddProduct(kdn_psn_fixture::PsnRootOf(pShapeDoc));
  ASSERT_TRUE(!!spShape);
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::ExportDataForPdmUpdateProcessCheck(spShape, &Table, FALSE)), "ok");
  EXPECT_EQ(Read("CatiaPartNumber") + " " + Read("CatiaFileName") + " " + Read("CatiaFileType") + " " +
                Read("CatiaFileIsModified"),
            "SHAPE SHAPE.cgr cgr true");

  // On request the values of the product's PDM file object join the table;
  // without the request they stay out.
  UseFileSession("");
  LinkFile("PART-A.CATPart", "<v name=\"KdnHasFile\">false</v><v name=\"KdnClass\">CAD Part</v>"
                             "<v name=\"KdnVersion\">A</v>");
  KDNHashTableUtil::RemoveAll(&Table, TRUE);
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::ExportDataForPdmUpdateProcessCheck(m_S.spPartA1, &Table, FALSE)), "ok");
  EXPECT_EQ(Read("CatiaFileIsModified") + " [" + Read("PdmNodeHasFile") + "]", "true []");
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::ExportDataForPdmUpdateProcessCheck(m_S.spPartA1, &Table, TRUE)), "ok");
  EXPECT_EQ(Read("CatiaPartNumber") + " [" + Read("PdmNodeHasFile") + "] " + Read("KdnVersion"), "PART-A [false] A");
  KDNHashTableUtil::RemoveAll(&Table, TRUE);
}

// The update node's trace text names the file PDM records for the node's
// CATIA file object (here another name than the document's own),
// "<NULL_var>" without an object.
TEST_F(PsnTree23Attach, TheUpdateNodesTextNamesThePdmFileName) {
  UseFileSession("");
  const auto Text = [&]() {
    KDNPsnNodeForUpdate Node{KDNIPdmUpdCtx_var()};
    EXPECT_EQ(S_OK, Node.SetReferenceNode(m_S.spPartARef));
    return kdn_test::Narrow(Node.ToString(TRUE));
  };
  const std::string Path = "[" + kdn_test::Narrow(m_S.pPartADoc->StorageName()) + "]";
  EXPECT_NE(Text().find("/[<NULL_var>] / " + Path), std::string::npos) << Text();
  LinkFile("Recorded.CATPart");
  EXPECT_NE(Text().find("/[Recorded.CATPart] / " + Path), std::string::npos) << Text();
}

// The table of processed references keeps the first reference of a part
// number; the instances of a part number are found below the root in reverse
// order of CATIA's list, the root never among them.
TEST_F(PsnTree23Attach, ProcessedReferencesAndInstancesOfAPartNumber) {
  CATHashTabKDNHashTableCatBaseUnknownValue Table(KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare, 20);
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::SetAdd(m_S.spPartARef, &Table)), "ok");
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::SetAdd(m_S.spPartARef, &Table)), "ok");
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::SetAdd(m_S.spPartA1, &Table)),
            kdn_test::kAssertionFailed + "spIProductOnReference->IsReference() == S_OK");
  unsigned char bExists = 2;
  CATUnicodeString usPartNumber;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::CheckIfExistsInObjHashtable(m_S.spSubRef, Table, &bExists, usPartNumber)), "ok");
  EXPECT_EQ(bExists, 0);
  EXPECT_EQ(kdn_test::Narrow(usPartNumber), "SUB");
  usPartNumber = "PART-A";
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::CheckIfExistsInObjHashtable(m_S.spPartA1, Table, &bExists, usPartNumber)), "ok");
  EXPECT_EQ(bExists, 1);
  // Without a part number an instance cannot name the entry.
  usPartNumber = "";
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::CheckIfExistsInObjHashtable(m_S.spPartA1, Table, &bExists, usPartNumber)),
            kdn_test::kAssertionFailed + "spIProductOnReference->IsReference() == S_OK");
  EXPECT_EQ(bExists, 0);
  KDNHashTableUtil::RemoveAll(&Table, TRUE);

  CATListValCATBaseUnknown_var Found;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::FindInstancesOfProduct("PART-A", m_S.spRoot, &Found)), "ok");
  ASSERT_EQ(Found.Size(), 2);
  CATUnicodeString usFirst;
  CATIProduct_var(Found[1])->GetPrdInstanceName(usFirst);
  EXPECT_EQ(kdn_test::Narrow(usFirst), "PartA.2");
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::FindInstancesOfProduct("ASM", m_S.spRoot, &Found)), "ok");
  EXPECT_EQ(Found.Size(), 2) << "the root is not its own instance";
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::FindInstancesOfProduct("part-a", m_S.spRoot, &Found)), "ok");
  EXPECT_EQ(Found.Size(), 2);
}

// The file-name check over the update nodes: a document whose name is not the
// one PDM records is repaired into the exchange folder under the PDM name,
// unless a file of that name is there already: that file is never
// overwritten, the clash is reported and the node stays inconsistent; so it
// stays when the file cannot be written.
TEST_F(PsnTree23Attach, TheRepairNeverOverwritesAnExchangeFolderFile) {
  UseFileSession("<settings><setting name=\"RepairInconsistentFile\" value=\"true\"/></settings>");
  struct Row {
    const char* pdmFileName;
    bool fileThere;
    bool consistent, saved;
    bool saveFails = false;
  } Rows[] = {
      {"PART-A.CATPart", false, true, false},
      {"PART-A-NEW.CATPart", false, true, true},
      {"PART-A-X.CATPart", true, false, false},
      // The document's persistence does not write the file: no repair.
      {"PART-A-F.CATPart", false, false, false, true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pdmFileName);
    m_pGlobal->m_InfoList.clear();
    const std::string Target = (m_ExMap / r.pdmFileName).string();
    if (r.fileThere) std::ofstream(Target, std::ios::binary) << "PDM's file";
    const std::string Storage = kdn_test::Narrow(m_S.pPartADoc->StorageName());
    LinkFile(r.pdmFileName, "<v name=\"KdnHasFile\">true</v>");
    if (r.saveFails) CATDocumentServices::FailNextSave();
    EXPECT_EQ(Check("CatiaFileNameEqPdmFileName", "AfterLocalSave", {{"AddMessage", "Warning"}}), "ok");
    const std::string List = InfoList();
    EXPECT_EQ(List.find("inconsistent") == std::string::npos, r.consistent) << List;
    EXPECT_EQ(kdn_test::Narrow(m_S.pPartADoc->StorageName()) == Target, r.saved);
    if (r.fileThere) {
      std::ifstream In(Target, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()), "PDM's file");
      EXPECT_NE(List.find(r.pdmFileName), std::string::npos) << "the clash is reported: " << List;
      EXPECT_EQ(kdn_test::Narrow(m_S.pPartADoc->StorageName()), Storage);
    }
  }
}

// A part number that differs from the file name is repaired from PDM: the
// reference takes PDM's part number and its document is saved under PDM's
// file name in the exchange folder; the node then passes unreported.
TEST_F(PsnTree23Attach, TheRepairGivesTheReferencePdmsPartNumber) {
  UseFileSession("<settings><setting name=\"RepairInconsistentFile\" value=\"true\"/></settings>");
  LinkFile("PART-A.CATPart", "<v name=\"KdnHasFile\">true</v>");
  m_S.spPartARef->SetPartNumber("part-a");
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddCatiaFilePdmItem(GlobalPdmNode("F-PART-A.CATPart"), nullptr, "part-a",
                                                       KDNIPdmNode_var(), nullptr));
  m_pGlobal->m_InfoList.clear();
  EXPECT_EQ(Check("CatiaPartNumberEqFileName", "AfterPdmSync", {{"AddMessage", "Warning"}, {"PromptStyle", "Error"}}),
            "ok");
  EXPECT_EQ(InfoList(), "");
  EXPECT_EQ(kdn_test::Narrow(m_S.spPartARef->GetPartNumber()), "PART-A");
  EXPECT_EQ(kdn_test::Narrow(m_S.pPartADoc->StorageName()), (m_ExMap / "PART-A.CATPart").string());
  EXPECT_TRUE(std::filesystem::exists(m_ExMap / "PART-A.CATPart"));
}

// PDM properties onto a product node: its reference is marked as checked
// with the writing of standard properties on for that time only, so the tree
// synchronisation writes them onto the part although its document counts as
// changed; the switch is off again afterwards.
TEST_F(PsnTree23Attach, PdmPropertiesOntoAProductNodeAreWrittenByTheTreeSynchronisation) {
  UseFileSession("");
  LinkFile("PART-A.CATPart", "<v name=\"KdnIsEditAllowed\">true</v><v name=\"" +
                                 kdn_test::Narrow(KDNPdmSessionUtil::GetNomenclatureAttr()) + "\">N-PDM</v>");
  const KDNIPdmNode_var spFile = GlobalPdmNode("F-PART-A.CATPart");
  const auto Switch = []() {
    CATBoolean bWrite = 2;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetWritePsnNodeStdProps(&bWrite));
    return static_cast<int>(bWrite);
  };
  CATIProduct_var spInstance = m_S.spPartA1;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::SetPdmPropertiesToPsnNode(spFile, &spInstance)), "ok");
  CATUnicodeString usNomenclature;
  ASSERT_EQ(S_OK, CATIPrdProperties_var(m_S.spPartARef)->GetNomenclature(usNomenclature));
  EXPECT_EQ(kdn_test::Narrow(usNomenclature), "N-PDM");
  CATBoolean bChecked = FALSE;
  ASSERT_EQ(S_OK, Psn(m_S.spPartARef)->GetReferenceCatiaAttrsChecked(&bChecked));
  EXPECT_TRUE(bChecked);
  EXPECT_EQ(Switch(), 0);

  CATIProduct_var spBroken = m_S.spMissing1, spNull;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::SetPdmPropertiesToPsnNode(spFile, &spBroken)),
            "HResultFailedERR_1001 KDNPsnTreeUtil::GetReferencePsnNode");
  EXPECT_EQ(Switch(), 0);
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::SetPdmPropertiesToPsnNode(KDNIPdmNode_var(), &spInstance)),
            "NoInterfaceERR_1002 spIPdmNode");
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::SetPdmPropertiesToPsnNode(spFile, nullptr)),
            kdn_test::kAssertionFailed + "pspIProductOnPsnNode != NULL");
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::SetPdmPropertiesToPsnNode(spFile, &spNull)),
            "NoInterfaceERR_1002 *pspIProductOnPsnNode");

  // A check that fails after the switch was turned on (a reconnected file
  // whose new name is taken in the exchange folder by a file of the user's)
  // still turns it off again.
  LinkFile("OTHER.CATPart", "<v name=\"KdnReconnected\">true</v>");
  std::ofstream(m_ExMap / "OTHER.CATPart", std::ios::binary) << "the user's own file";
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::SetPdmPropertiesToPsnNode(GlobalPdmNode("F-OTHER.CATPart"), &spInstance)),
            "KDNMessageUtil.CannotSaveInExMapExistingFile_1178 PART-A.CATPart");
  EXPECT_EQ(Switch(), 0);
}

// The two checks over one node, by their options: what is compared, what the
// user is told (the description names the file name that was expected), and
// which prompt style stops the update (the box's text is not part of the
// information list; "Error" at its check point stops the walk).
TEST_F(PsnTree23Attach, TheChecksCompareByTheirOptionsAndReportTheExpectedName) {
  UseFileSession("<object name=\"CAD Drawing\" displayName=\"CAD Drawing\" icon=\"I_KdnDocument\"/>");
  struct Row {
    const char *name, *check, *checkPoint, *pdmFileName, *hasFile, *prevGen;
    std::vector<std::pair<const char*, const char*>> options;
    const char *result, *reported;
    const char* partNumber = nullptr;  // PART-A's part number for the row, null: unchanged
  } Rows[] = {
      {"same name", "CatiaFileNameEqPdmFileName", "AfterPdmSync", "PART-A.CATPart", "true", "", {{"AddMessage", "Information"}}, "ok", ""},
      {"other name", "CatiaFileNameEqPdmFileName", "AfterPdmSync", "PART-B.CATPart", "true", "", {{"AddMessage", "Information"}}, "ok",
       "PART-A.CATPart\" differs from the PDM file name \"PART-B.CATPart"},
      {"previous generation expected", "CatiaFileNameEqPdmFileName", "AfterPdmSync", "PART-A.CATPart", "true", "OLD-A.CATPart",
       {{"AddMessage", "Information"}}, "ok", "PART-A.CATPart\" differs from the PDM file name \"OLD-A.CATPart"},
      {"prefix not matched", "CatiaFileNameEqPdmFileName", "AfterPdmSync", "PART-B.CATPart", "true", "",
       {{"AddMessage", "Information"}, {"IfFileNamePrefixEq", "X"}}, "ok", ""},
      {"prefix longer than the name", "CatiaFileNameEqPdmFileName", "AfterPdmSync", "PART-B.CATPart", "true", "",
       {{"AddMessage", "Information"}, {"IfFileNamePrefixEq", "PART-A.CATPartX"}}, "ok", ""},
      {"part number equals the file name", "CatiaPartNumberEqFileName", "AfterPdmSync", "PART-A.CATPart", "true", "",
       {{"AddMessage", "Information"}}, "ok", ""},
      {"other check", "SomethingElse", "AfterPdmSync", "PART-B.CATPart", "true", "", {{"AddMessage", "Information"}}, "ok", ""},
      {"error style stops", "CatiaFileNameEqPdmFileName", "AfterLocalSave", "PART-B.CATPart", "true", "",
       {{"PromptStyle-AfterLocalSave", "Error"}, {"PromptStyle", "Warning"}},
       "AssertionFailedERR_1003 the update is stopped by the check the site configured", ""},
      {"warning style goes on", "CatiaFileNameEqPdmFileName", "BeforePdmSync", "PART-B.CATPart", "true", "",
       {{"PromptStyle-AfterLocalSave", "Error"}, {"PromptStyle", "Warning"}}, "ok", ""},
      {"style differing in case is no style", "CatiaFileNameEqPdmFileName", "AfterPdmSync", "PART-B.CATPart", "true", "",
       {{"PromptStyle", "yesno"}}, "ok", ""},
      {"no file in PDM and no previous generation", "CatiaFileNameEqPdmFileName", "AfterPdmSync", "PART-B.CATPart", "false",
       "", {{"AddMessage", "Information"}}, "ok", ""},
      {"no file in PDM, another previous generation", "CatiaFileNameEqPdmFileName", "AfterPdmSync", "PART-B.CATPart", "false",
       "OLD-A.CATPart", {{"AddMessage", "Information"}}, "ok",
       "PART-A.CATPart\" differs from the file name \"OLD-A.CATPart\" of the previous generation"},
      {"part number differing in case from the file name", "CatiaPartNumberEqFileName", "AfterPdmSync", "PART-A.CATPart",
       "true", "", {{"AddMessage", "Information"}}, "ok", "part number \"part-a\" differs from the file name \"PART-A\"",
       "part-a"},
      {"a new file is not part-number-checked before the sync", "CatiaPartNumberEqFileName", "BeforePdmSync",
       "PART-A.CATPart", "false", "", {{"AddMessage", "Information"}}, "ok", "", "part-a"},
      {"a new file is part-number-checked after the sync", "CatiaPartNumberEqFileName", "AfterPdmSync", "PART-A.CATPart",
       "false", "", {{"AddMessage", "Information"}}, "ok", "part number \"part-a\" differs from the file name", "part-a"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    m_pGlobal->m_InfoList.clear();
    std::string More = std::string("<v name=\"KdnHasFile\">") + r.hasFile + "</v>";
    if (*r.prevGen) More += std::string("<v name=\"KdnPrevGenFileName\">") + r.prevGen + "</v>";
    LinkFile(r.pdmFileName, More);
    if (r.partNumber) {
      // The load links the file object under the part number the product has.
      m_S.spPartARef->SetPartNumber(r.partNumber);
      ASSERT_EQ(S_OK, g_KDNLoadManager.AddCatiaFilePdmItem(GlobalPdmNode((std::string("F-") + r.pdmFileName).c_str()),
                                                           nullptr, r.partNumber, KDNIPdmNode_var(), nullptr));
    }
    EXPECT_EQ(Check(r.check, r.checkPoint, r.options), r.result);
    if (r.partNumber) m_S.spPartARef->SetPartNumber("PART-A");
    const std::string List = InfoList();
    if (*r.reported)
      EXPECT_NE(List.find(r.reported), std::string::npos) << List;
    else
      EXPECT_EQ(List, "");
  }

  // Only CATPart and CATProduct file objects are checked: a drawing's file
  // object of another name passes and nothing is reported.
  m_pGlobal->m_InfoList.clear();
  LinkFile("PART-D.CATDrawing", "<v name=\"KdnHasFile\">true</v>", "CAD Drawing");
  EXPECT_EQ(Check("CatiaFileNameEqPdmFileName", "AfterPdmSync", {{"AddMessage", "Error"}, {"PromptStyle", "Error"}}),
            "ok");
  EXPECT_EQ(InfoList(), "");

  // "AddMessage" names the severity of the information-list entry; a value
  // that differs in letter case adds none.
  LinkFile("PART-B.CATPart", "<v name=\"KdnHasFile\">true</v>");
  const struct {
    const char* addMessage;
    std::vector<std::string> kinds;
  } Severities[] = {{"Information", {"information"}}, {"Warning", {"warning"}}, {"Error", {"error"}}, {"warning", {}}};
  for (const auto& s : Severities) {
    SCOPED_TRACE(s.addMessage);
    m_pGlobal->m_InfoList.clear();
    m_pGlobal->m_InfoListMessageKinds.clear();
    EXPECT_EQ(Check("CatiaFileNameEqPdmFileName", "AfterPdmSync", {{"AddMessage", s.addMessage}}), "ok");
    EXPECT_EQ(m_pGlobal->m_InfoListMessageKinds, s.kinds) << InfoList();
  }
}

// A "YesNo" prompt shows the inconsistency as a question whether to go on:
// Yes lets the update go on, No stops it with the inconsistency as error.
TEST_F(PsnTree23Attach, AYesNoPromptAsksWhetherToGoOnAndNoStopsTheUpdate) {
  UseFileSession("");
  LinkFile("PART-B.CATPart", "<v name=\"KdnHasFile\">true</v>");
  CATDlgNotifyDriver::Reset();
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
  EXPECT_EQ(Check("CatiaFileNameEqPdmFileName", "AfterPdmSync", {{"PromptStyle", "YesNo"}}), "ok");
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  EXPECT_EQ(Check("CatiaFileNameEqPdmFileName", "AfterPdmSync", {{"PromptStyle", "YesNo"}}),
            "KDNMessageUtil.InconsistencyAtPsnNode_1304 PART-A");
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(Boxes.size(), 2u);
  for (const CATDlgNotifyDriver::Box& Box : Boxes) {
    EXPECT_EQ(Box.style & CATDlgNfyYesNo, CATDlgNfyYesNo);
    const std::string Text = Box.text.ConvertToStdString();
    EXPECT_NE(Text.find("PART-B.CATPart"), std::string::npos) << Text;
    EXPECT_NE(Text.find("\n\n"), std::string::npos) << Text;
  }
  EXPECT_EQ(InfoList(), "");
}

// "ExcludeContext" "Duplicate" lets every node pass while the update runs
// in a duplicate process, and only then.
TEST_F(PsnTree23Attach, ADuplicateUpdateIsExcludedOnlyWhenTheOptionsSaySo) {
  UseFileSession("");
  LinkFile("PART-B.CATPart", "<v name=\"KdnHasFile\">true</v>");
  KDNIPdmUpdCtx_var spIPdmUpdCtx;
  ASSERT_EQ(S_OK, KDNContextUtil::CreateContext("duplicate run", &spIPdmUpdCtx));
  const std::string Stopped = kdn_test::kAssertionFailed + "the update is stopped by the check the site configured";
  const struct {
    const char* name;
    bool bDuplicate, bExclude;
    std::string expected;
  } Rows[] = {{"duplicate, excluded", true, true, "ok"},
              {"duplicate, not excluded", true, false, Stopped},
              {"no duplicate, excluded", false, true, Stopped}};
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.name);
    spIPdmUpdCtx->IsInDuplicateProcess(r.bDuplicate ? TRUE : FALSE);
    std::vector<std::pair<const char*, const char*>> Options = {{"PromptStyle", "Error"}};
    if (r.bExclude) Options.push_back({"ExcludeContext", "Duplicate"});
    EXPECT_EQ(Check("CatiaFileNameEqPdmFileName", "AfterPdmSync", Options, spIPdmUpdCtx), r.expected);
  }
  CATDlgNotifyDriver::Reset();
}

// A bounding box that cannot be measured (batch: no window) sends nothing:
// no limits of zero go to PDM.
TEST_F(PsnTree23Attach, AnUndrawnBoundingBoxSendsNothing) {
  UseFileSession("<boundingBoxAttributes><boundingBoxXMinAttr name=\"bb_x_min\"/><boundingBoxXMaxAttr name=\"bb_x_max\"/>"
                 "<boundingBoxYMinAttr name=\"bb_y_min\"/><boundingBoxYMaxAttr name=\"bb_y_max\"/>"
                 "<boundingBoxZMinAttr name=\"bb_z_min\"/><boundingBoxZMaxAttr name=\"bb_z_max\"/></boundingBoxAttributes>");
  LinkFile("PART-A.CATPart", "<v name=\"KdnHasFile\">true</v>");
  KDNChangedCatiaPropertiesInfo Record;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetChangedBoundingBoxProperties(m_S.spPartA1, &Record, TRUE)), "fail");
  EXPECT_FALSE(Record.ChangedPropertiesExist());
  CATMathBox Box;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetBoundingBox(m_S.spPartA1, TRUE, &Box)), kdn_test::kAssertionFailed + "NULL != pFrmLayout");
  EXPECT_TRUE(Box.IsEmpty());
}

// A measured box is compared with the box PDM holds for the product's file:
// within 1e-7 on every limit nothing is sent; one limit further off, or a box
// PDM does not hold completely, sends all six limits, in the schema's names.
TEST_F(PsnTree23Attach, AChangedBoundingBoxSendsAllSixLimits) {
  UseFileSession("<boundingBoxAttributes><boundingBoxXMinAttr name=\"bb_x_min\"/><boundingBoxXMaxAttr name=\"bb_x_max\"/>"
                 "<boundingBoxYMinAttr name=\"bb_y_min\"/><boundingBoxYMaxAttr name=\"bb_y_max\"/>"
                 "<boundingBoxZMinAttr name=\"bb_z_min\"/><boundingBoxZMaxAttr name=\"bb_z_max\"/></boundingBoxAttributes>");
  const char* const kNames[6] = {"bb_x_min", "bb_x_max", "bb_y_min", "bb_y_max", "bb_z_min", "bb_z_max"};
  LinkFile("PART-A.CATPart", "<v name=\"KdnHasFile\">true</v>");
  Interactive();
  CATFrmWindow* pWindow = CATFrmLayout::GetCurrentLayout()->GetCurrentWindow();
  ASSERT_NE(nullptr, pWindow);
  CATViewer Viewer;
  if (!pWindow->GetViewer()) pWindow->SetViewer(&Viewer);
  CATVisManager* pVisManager = CATVisManager::GetVisManager();
  pVisManager->Reset();
  CATSurfacicRep* pRootRep = new CATSurfacicRep();
  pRootRep->AddFace({-50, -50, -50, 50, 50, 50});
  pVisManager->Attach(m_S.spRoot.operator->(), pWindow->GetViewer()->GetMain3DViewpoint(), pRootRep);
  CATSurfacicRep* pRep = new CATSurfacicRep();
  pRep->AddFace({1, 2, 3, 4, 0, -1});  // x 1..4, y 0..2, z -1..3
  pVisManager->Attach(m_S.spPartA1.operator->(), pWindow->GetViewer()->GetMain3DViewpoint(), pRep);

  const std::string kAll =
      "bb_x_min=1.0000000000000000e+00 bb_x_max=4.0000000000000000e+00 bb_y_min=0.0000000000000000e+00 "
      "bb_y_max=2.0000000000000000e+00 bb_z_min=-1.0000000000000000e+00 bb_z_max=3.0000000000000000e+00 ";
  struct Row {
    const char* name;
    std::vector<const char*> pdm;
    std::string sent;
  };
  const Row Rows[] = {
      {"the same box", {"1", "4", "0", "2", "-1", "3"}, ""},
      {"within 1e-7", {"1.00000005", "4", "0", "2", "-1", "3.00000009"}, ""},
      {"one limit 2e-7 off", {"1.0000002", "4", "0", "2", "-1", "3"}, kAll},
      {"a box PDM holds only in part", {"1", "4", "0", "2", "-1", ""}, kAll},
  };
  // PDM keeps the box in attributes of the file object.
  const KDNINodeAttributes_var spFile = GlobalPdmNode("F-PART-A.CATPart");
  ASSERT_TRUE(!!spFile);
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    for (int i = 0; i < 6; i++) ASSERT_EQ(S_OK, spFile->SetStringAttributeValue(kNames[i], r.pdm[i]));
    KDNChangedCatiaPropertiesInfo Record;
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetChangedBoundingBoxProperties(m_S.spPartA1, &Record, TRUE)), "ok");
    KDNIPdmNode_var spRecorded;
    ASSERT_EQ(S_OK, Record.GetPdmProdStrucNode(&spRecorded));
    EXPECT_TRUE(!!spRecorded && spRecorded->GetPdmKey() == "F-PART-A.CATPart");
    CATListValCATUnicodeString Names, Values;
    ASSERT_EQ(S_OK, Record.GetChangedCatiaProperties(&Names, &Values));
    std::string Sent;
    for (int i = 1; i <= Names.Size(); i++) Sent += kdn_test::Narrow(Names[i]) + "=" + kdn_test::Narrow(Values[i]) + " ";
    EXPECT_EQ(Sent, r.sent);
  }
  // A component of the assembly shown by a cgr file, with PDM's file object
  // (which holds no box).
  std::ofstream(Folder() / "SHAPE-1.cgr", std::ios::binary) << "CATStandInDocument\t1\tcgr\nproduct\t1\tSHAPE-1\nend\n";
  CATDocument* pShapeDoc = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::Open((Folder() / "SHAPE-1.cgr").string().c_str(), pShapeDoc));
  const CATIProduct_var spShape = m_S.spRoot->AddProduct(CATUnicodeString("SHAPE-1"));
  ASSERT_TRUE(!!spShape);
  ASSERT_EQ(S_OK, spShape->GetReferenceProduct()->AddShapeRepresentation((Folder() / "SHAPE-1.cgr").string().c_str(),
                                                                         "Default"));
  unsigned char bIsCgr = FALSE;
  ASSERT_EQ(S_OK, KDNPsnTreeUtil::IsCgrNode(spShape, &bIsCgr));
  ASSERT_TRUE(bIsCgr);
  ReadIntoGlobalContainer("<o><a name=\"id\">F-SHAPE-1</a><a name=\"itemtype\">CAD Part</a>"
                          "<a name=\"KdnInfo\" type=\"GenericNameValueList\">"
                          "<v name=\"" + kdn_test::Narrow(KDNPdmSessionUtil::GetCatiaPartNumberAttr()) + "\">SHAPE-1</v>"
                          "<v name=\"" + kdn_test::Narrow(KDNPdmSessionUtil::GetFileNameAttr()) + "\">SHAPE-1.cgr</v>"
                          "<v name=\"KdnVersion\">1</v><v name=\"KdnPdmFileObjInfo\">SHAPE-1/CAD Part</v></a></o>");
  const HRESULT hrLink =
      g_KDNLoadManager.AddCatiaFilePdmItem(GlobalPdmNode("F-SHAPE-1"), nullptr, "SHAPE-1", KDNIPdmNode_var(), nullptr);
  ASSERT_EQ(S_OK, hrLink) << kdn_test::ErrorParameter(hrLink, 1);
  CATSurfacicRep* pShapeRep = new CATSurfacicRep();
  pShapeRep->AddFace({1, 2, 3, 4, 0, -1});
  pVisManager->Attach(spShape.operator->(), pWindow->GetViewer()->GetMain3DViewpoint(), pShapeRep);
  // Collecting the product's changes for an update (PDM still holds the box
  // only in part): the limits join the product's own record only for a
  // modified product and only when CAD-to-PDM properties are asked for; a
  // component shown by a cgr file is measured like a part.
  const struct {
    const char* name;
    CATIProduct_var spProduct;
    unsigned char bModified, bCadToPdm;
    bool bSent;
  } Collects[] = {{"modified, CAD to PDM", m_S.spPartA1, TRUE, TRUE, true},
                  {"not modified", m_S.spPartA1, FALSE, TRUE, false},
                  {"no CAD-to-PDM properties", m_S.spPartA1, TRUE, FALSE, false},
                  {"a cgr component, modified", spShape, TRUE, TRUE, true}};
  for (const auto& c : Collects) {
    SCOPED_TRACE(c.name);
    CATListValKDNChangedCatiaPropertiesInfo List;
    ASSERT_EQ(S_OK, KDNPsnTreeUtil::CollectChangedCatiaProperties(c.spProduct, c.bModified, &List, nullptr, FALSE,
                                                                  c.bCadToPdm, nullptr));
    std::string Sent;
    for (int i = 1; i <= List.Size(); i++) {
      CATListValCATUnicodeString Names, Values;
      ASSERT_EQ(S_OK, List[i].GetChangedCatiaProperties(&Names, &Values));
      for (int j = 1; j <= Names.Size(); j++)
        if (kdn_test::Narrow(Names[j]).rfind("bb_", 0) == 0)
          Sent += kdn_test::Narrow(Names[j]) + "=" + kdn_test::Narrow(Values[j]) + " ";
    }
    EXPECT_EQ(Sent, c.bSent ? kAll : std::string());
  }
  pVisManager->Reset();
  pShapeRep->Release();
  pRep->Release();
  pRootRep->Release();
}

// A product linked to its CATIA file object alone (no structure relation, as
// a file session's load links it) is compared with that file object.
TEST_F(PsnTree23Attach, AProductLinkedToItsFileAloneIsComparedWithTheFile) {
  UseFileSession("");
  const std::string Nomenclature = kdn_test::Narrow(KDNPdmSessionUtil::GetNomenclatureAttr());
  LinkFile("PART-A.CATPart", "<v name=\"" + Nomenclature + "\">N-PDM</v>");
  ASSERT_EQ(S_OK, CATIPrdProperties_var(m_S.spPartARef)->SetNomenclature("N-CATIA"));
  CATListValKDNChangedCatiaPropertiesInfo List;
  unsigned char bPdmToCad = FALSE;
  ASSERT_EQ(S_OK, KDNPsnTreeUtil::CollectChangedCatiaProperties(m_S.spPartA1, FALSE, &List, &bPdmToCad, FALSE, TRUE,
                                                                nullptr));
  ASSERT_EQ(1, List.Size());
  KDNIPdmNode_var spRecorded;
  ASSERT_EQ(S_OK, List[1].GetPdmProdStrucNode(&spRecorded));
  EXPECT_TRUE(!!spRecorded && spRecorded->GetPdmKey() == "F-PART-A.CATPart");
  CATListValCATUnicodeString Names, Values;
  ASSERT_EQ(S_OK, List[1].GetChangedCatiaProperties(&Names, &Values));
  std::string Sent;
  for (int i = 1; i <= Names.Size(); i++) Sent += kdn_test::Narrow(Names[i]) + "=" + kdn_test::Narrow(Values[i]) + " ";
  EXPECT_EQ(Sent, Nomenclature + "=N-CATIA ");
}

// A product whose document has no window is not measured in the current
// window of another document: no box, nothing sent to PDM.
TEST_F(PsnTree23Attach, ABoxIsNotMeasuredInAWindowOfAnotherDocument) {
  UseFileSession("<boundingBoxAttributes><boundingBoxXMinAttr name=\"bb_x_min\"/><boundingBoxXMaxAttr name=\"bb_x_max\"/>"
                 "<boundingBoxYMinAttr name=\"bb_y_min\"/><boundingBoxYMaxAttr name=\"bb_y_max\"/>"
                 "<boundingBoxZMinAttr name=\"bb_z_min\"/><boundingBoxZMaxAttr name=\"bb_z_max\"/></boundingBoxAttributes>");
  LinkFile("PART-A.CATPart", "<v name=\"KdnHasFile\">true</v>");
  // The current window shows the part's document; the assembly, which holds
  // the instance, has none.
  KDNGlobVarsUtil::UnSetUseBatchMode();
  CATApplicationFrame::CreateFrame();
  const CATIEditor_var spIPartEditor(m_S.pPartADoc);
  ASSERT_TRUE(!!spIPartEditor);
  ASSERT_NE(nullptr, spIPartEditor->GetEditor()->CreateDefaultWindow());
  CATFrmWindow* pWindow = CATFrmLayout::GetCurrentLayout()->GetCurrentWindow();
  ASSERT_NE(nullptr, pWindow);
  ASSERT_EQ(m_S.pPartADoc, pWindow->GetEditor()->GetDocument());
  // The window draws the part: a box measured there would be the part's.
  CATSurfacicRep Rep;
  Rep.AddFace({1, 2, 3, 4, 0, -1});
  CATViewer Viewer;
  if (!pWindow->GetViewer()) pWindow->SetViewer(&Viewer);
  pWindow->GetViewer()->GetMain3DViewpoint()->AddRep(Rep);
  const KDNINodeAttributes_var spFile = GlobalPdmNode("F-PART-A.CATPart");
  ASSERT_TRUE(!!spFile);
  for (const char* pcName : {"bb_x_min", "bb_x_max", "bb_y_min", "bb_y_max", "bb_z_min", "bb_z_max"})
    ASSERT_EQ(S_OK, spFile->SetStringAttributeValue(pcName, "9"));

  KDNChangedCatiaPropertiesInfo Record;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetChangedBoundingBoxProperties(m_S.spPartA1, &Record, TRUE)), "fail");
  EXPECT_FALSE(Record.ChangedPropertiesExist());
  CATMathBox Box;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::GetBoundingBox(m_S.spPartA1, TRUE, &Box)), "fail");
  EXPECT_TRUE(Box.IsEmpty());
}

// In a window of the assembly the box covers the faces of the product's own
// representation only; a product shown only after a rebuild is measured
// after one redraw; the root, and a product shown nowhere, give no box.
TEST_F(PsnTree23Attach, AProductInAnAssemblyWindowIsMeasuredOnItsOwnRepresentation) {
  std::vector<CATSurfacicRep*> Reps;
  auto Face = [&](const std::vector<float>& iVertices) {
    Reps.push_back(new CATSurfacicRep());
    Reps.back()->AddFace(iVertices);
    return Reps.back();
  };
  auto Limits = [](const CATMathBox& Box) {
    double d[6];
    if (FAILED(Box.GetLimits(d[0], d[1], d[2], d[3], d[4], d[5]))) return std::string("empty");
    std::string s;
    for (double v : d) s += (s.empty() ? "" : " ") + std::to_string(static_cast<int>(v));
    return s;
  };
  CATFrmEditor Editor(m_S.pAsmDoc);
  CATFrmWindow Window("ASM", &Editor);
  CATViewer Viewer;
  Window.SetViewer(&Viewer);
  CATViewpoint* pViewpoint = Viewer.GetMain3DViewpoint();
  CATVisManager* pVisManager = CATVisManager::GetVisManager();
  pVisManager->Reset();
  pVisManager->Attach(m_S.spRoot.operator->(), pViewpoint, Face({-50, -50, -50, 50, 50, 50}));
  pVisManager->Attach(m_S.spPartA1.operator->(), pViewpoint, Face({1, 2, 3, 4, 0, -1}));
  pVisManager->AttachOnRebuild(m_S.spPartA2.operator->(), pViewpoint, Face({7, 7, 7, 8, 9, 9}));

  struct Row {
    const char* name;
    CATIProduct_var spProduct;
    const char* expected;
    const char* box;
    int generated;
    int redrawn;
  };
  const Row Rows[] = {
      {"a product shown at once", m_S.spPartA1, "ok", "1 4 0 2 -1 3", 1, 0},
      {"a product shown after a redraw", m_S.spPartA2, "ok", "7 8 7 9 7 9", 2, 1},
      {"the root has no father", m_S.spRoot, "fail", "empty", 0, 0},
      {"a product shown nowhere", m_S.spSub1, "fail", "empty", 2, 1},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    CATMathBox Box;
    const int Before = pVisManager->GetGenerateCount();
    const CATIRedrawEvent_var spRedraw(r.spProduct);
    ASSERT_TRUE(!!spRedraw);
    const int RedrawnBefore = spRedraw->GetRedrawCount();
    EXPECT_EQ(Outcome(KDNVisUtil::GetModelBoundingBox(r.spProduct, &Window, &Editor, &Box)), r.expected);
    EXPECT_EQ(Limits(Box), r.box);
    EXPECT_EQ(pVisManager->GetGenerateCount() - Before, r.generated);
    EXPECT_EQ(spRedraw->GetRedrawCount() - RedrawnBefore, r.redrawn) << "the product is asked to redraw before the retry";
  }
  pVisManager->Reset();
  for (CATSurfacicRep* pRep : Reps) pRep->Release();
}

// A product document's design tables are those of its relation set; a part
// document's are all of them; an instance whose reference cannot be reached
// has none.
TEST_F(PsnTree23Attach, DesignTablesOfAProductAreThoseOfItsRelationSet) {
  const auto Add = [&](const CATIProduct_var& spOwner, const char* pcName, CATBoolean bInRelationSet) {
    const std::string Path = (Folder() / (std::string(pcName) + ".xls")).string();
    std::ofstream(Path, std::ios::binary) << "x";
    ASSERT_EQ(S_OK, CATKnowledgeModel::AddDesignTable(
                        spOwner, CATKnowledgeModel::NewDesignTable(pcName, Path.c_str()), bInRelationSet));
  };
  Add(m_S.spRoot, "AsmLoose", FALSE);
  Add(m_S.spRoot, "AsmInSet", TRUE);
  Add(m_S.spPartARef, "PartLoose", FALSE);
  Add(m_S.spPartARef, "PartInSet", TRUE);
  const auto Tables = [](const CATIProduct_var& spProduct) {
    CATListValKDNDesignTable DesignTables;
    unsigned char bReached = 2;
    const std::string Result = Outcome(KDNDesignTableUtil::GetDesignTables(spProduct, &DesignTables, NULL, &bReached));
    std::string Text = Result + (bReached == TRUE ? " reached:" : bReached == FALSE ? " unreached:" : " ?:");
    for (int i = 1; i <= DesignTables.Size(); ++i) {
      CATUnicodeString usName;
      DesignTables[i].GetFileName(&usName, FALSE);
      Text += " " + usName.ConvertToStdString();
    }
    return Text;
  };
  EXPECT_EQ(Tables(m_S.spRoot), "ok reached: AsmInSet");
  EXPECT_EQ(Tables(m_S.spPartA1), "ok reached: PartLoose PartInSet");
  EXPECT_EQ(Tables(m_S.spMissing1), "ok unreached:");

  // A PDM design-table object of the name "PartLoose" is loaded, but the
  // part's sheet of that name lies outside the exchange folder: another
  // table of the same name. The product form of the classification hands
  // that failure to its caller instead of going on without design tables.
  // The registry takes CATIA file objects only: the design tables share the
  // part files' class here.
  UseFileSession("");
  KDNSessionAttrs Session = kdn_psn_fixture::PsnFileSession();
  Session.insert(Session.end(), {{"UseDesignTables", "true"},
                                 {"CatiaDesignTableRelType", "DT Rel"},
                                 {"CATDesignTableType", "CAD Part"}});
  StoreSession(Session);
  CATListValKDNDesignTable New;
  EXPECT_EQ(Outcome(KDNDesignTableUtil::GetDesignTableInformation(m_S.spPartA1, NULL, NULL, &New, NULL, NULL, NULL,
                                                                  NULL, NULL, "test", FALSE, NULL_var)),
            "ok");
  EXPECT_EQ(New.Size(), 2) << "nothing of these names is loaded yet";
  ReadIntoGlobalContainer("<o><a name=\"id\">O-LOOSE</a><a name=\"itemtype\">CAD Part</a>"
                          "<a name=\"KdnInfo\" type=\"GenericNameValueList\">"
                          "<v name=\"" + kdn_test::Narrow(KDNPdmSessionUtil::GetFileNameAttr()) +
                          "\">PartLoose.xls</v><v name=\"KdnPdmFileObjInfo\">PartLoose/CAD Part</v></a></o>");
  const HRESULT hrLink =
      g_KDNLoadManager.AddCatiaFilePdmItem(GlobalPdmNode("O-LOOSE"), nullptr, "", KDNIPdmNode_var(), nullptr);
  ASSERT_EQ(S_OK, hrLink) << Outcome(hrLink);
  const std::string Result = Outcome(KDNDesignTableUtil::GetDesignTableInformation(
      m_S.spPartA1, NULL, NULL, &New, NULL, NULL, NULL, NULL, NULL, "test", FALSE, NULL_var));
  EXPECT_NE(Result.find("DesigntableDifferentTableWithSameNameExists_1211"), std::string::npos) << Result;

  // A second sheet of one name ends the collection with the duplicate
  // message; the tables collected before it stay in the list.
  {
    const std::string Path = (Folder() / "PartLoose.csv").string();
    std::ofstream(Path, std::ios::binary) << "x";
    ASSERT_EQ(S_OK, CATKnowledgeModel::AddDesignTable(
                        m_S.spPartARef, CATKnowledgeModel::NewDesignTable("Dup", Path.c_str()), FALSE));
    const std::string Text = Tables(m_S.spPartA1);
    EXPECT_NE(std::string::npos, Text.find("DuplicateDesignTable_1123")) << Text;
    const std::string Kept = " reached: PartLoose";
    EXPECT_EQ(Text.substr(Text.size() - std::min(Text.size(), Kept.size())), Kept) << Text;
  }
}

// A product's father is a 2D CATProduct only in a session that uses them and
// when the load registry marks it so; a root has no father.
TEST_F(PsnTree23Attach, TheFatherOfARootOrOutsideA2DSessionIsNo2DCatProduct) {
  for (const CATIProduct_var& spProduct : {m_S.spRoot, m_S.spPartA1}) {
    unsigned char bIs2D = 2;
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::FatherIs2DCatProduct(spProduct, &bIs2D)), "ok");
    EXPECT_EQ(bIs2D, 0);
  }
  unsigned char bIs2D = 2;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::FatherIs2DCatProduct(CATIProduct_var(), &bIs2D)), "NoInterfaceERR_1002 spIProduct");

  // In a session that uses them, the load registry's mark of the father
  // decides.
  UseFileSession("", true);
  KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
  Attrs.push_back({"UseBomPartStructure", "true"});
  Attrs.push_back({"Use2DCatProduct", "true"});
  StoreSession(Attrs);
  ReadIntoGlobalContainer("<o><a name=\"id\">P-ASM</a><a name=\"itemtype\">Assembly</a>"
                          "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"" +
                          kdn_test::Narrow(KDNPdmSessionUtil::GetCatiaPartNumberAttr()) + "\">ASM</v></a></o>");
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(GlobalPdmNode("P-ASM")));
  for (unsigned char bMark : {1, 0}) {
    SCOPED_TRACE(bMark ? "the father is marked" : "the father is not marked");
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetIs2DCatProduct(m_S.spRoot, bMark));
    bIs2D = 2;
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::FatherIs2DCatProduct(m_S.spPartA1, &bIs2D)), "ok");
    EXPECT_EQ(bIs2D, bMark);
    bIs2D = 2;
    EXPECT_EQ(Outcome(KDNPsnTreeUtil::FatherIs2DCatProduct(m_S.spRoot, &bIs2D)), "ok");
    EXPECT_EQ(bIs2D, 0) << "a root has no father";
  }
}

// The children of a 2D CATProduct that PDM does not know are matched by
// instance name with the children of the BOM parts open in the session; a
// name without match is reported.
TEST_F(PsnTree23Attach, A2DCatProductsNewChildrenAreMatchedByInstanceName) {
  UseFileSession("", true);
  ReadIntoGlobalContainer("<o><a name=\"id\">P-ASM</a><a name=\"itemtype\">Assembly</a>"
                          "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"" +
                          kdn_test::Narrow(KDNPdmSessionUtil::GetCatiaPartNumberAttr()) + "\">ASM</v></a></o>");
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(GlobalPdmNode("P-ASM")));
  CATDocument* pTwoD = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pTwoD));
  const CATIProduct_var spTwoD = kdn_psn_fixture::PsnRootOf(pTwoD);
  spTwoD->SetPartNumber("TWO-D");
  ASSERT_EQ(S_OK, spTwoD->AddProduct(m_S.spPartARef)->SetPrdInstanceName("PartA.1"));
  ASSERT_EQ(S_OK, spTwoD->AddProduct(m_S.spPartARef)->SetPrdInstanceName("Orphan.1"));
  // A child that PDM knows already (its relation is in the load registry) is
  // not looked for: no warning names it.
  const CATIProduct_var spKnownChild = spTwoD->AddProduct(m_S.spPartARef);
  ASSERT_EQ(S_OK, spKnownChild->SetPrdInstanceName("Known.1"));
  ReadIntoGlobalContainer("<o><a name=\"id\">F-KNOWN</a><a name=\"itemtype\">CAD Part</a></o>"
                          "<r><a name=\"id\">R-KNOWN</a><a name=\"reltype\">Part Document</a>"
                          "<a name=\"itemtype\">Part Document</a><a name=\"source_type\">Assembly</a>"
                          "<a name=\"source_id\">P-ASM</a><a name=\"related_id\">F-KNOWN</a></r>");
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(GlobalPdmNode("R-KNOWN")), "TWO-D",
                                                            "Known.1", "Known.1"));
  {
    KDNIPdmRelNode_var spKnown;
    ASSERT_EQ(S_OK, KDNPsnTreeUtil::GetPdmRelationForInstance(spKnownChild, &spKnown));
    ASSERT_TRUE(!!spKnown) << "the fixture's relation is found for Known.1";
  }
  CATHashTabKDNHashTableCatBaseUnknownListValue Table(KDNHashTableCatBaseUnknownListValue::Hash,
                                                      KDNHashTableCatBaseUnknownListValue::Compare, 20);
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::CheckFor2DCatProductChildInstanceNamesAndPrompt(spTwoD, &Table)), "ok");
  CATListValCATBaseUnknown_var Found;
  EXPECT_EQ(S_OK, KDNHtUtil::GetValues(Table, "PartA.1", &Found));
  ASSERT_EQ(Found.Size(), 1);
  EXPECT_TRUE(CATIProduct_var(Found[1]) == m_S.spPartA1) << "ASM's PartA.1";
  const std::string List = InfoList();
  EXPECT_NE(List.find("Orphan.1"), std::string::npos) << List;
  EXPECT_EQ(List.find("PartA.1"), std::string::npos) << List;
  EXPECT_EQ(List.find("Known.1"), std::string::npos) << List;

  // A second BOM part with an instance of the same name: both are matched,
  // and the user is warned once.
  ReadIntoGlobalContainer("<o><a name=\"id\">P-ASM2</a><a name=\"itemtype\">Assembly</a>"
                          "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"" +
                          kdn_test::Narrow(KDNPdmSessionUtil::GetCatiaPartNumberAttr()) + "\">ASM2</v></a></o>");
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(GlobalPdmNode("P-ASM2")));
  CATDocument* pAsm2 = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pAsm2));
  const CATIProduct_var spAsm2 = kdn_psn_fixture::PsnRootOf(pAsm2);
  spAsm2->SetPartNumber("ASM2");
  ASSERT_EQ(S_OK, spAsm2->AddProduct(m_S.spPartARef)->SetPrdInstanceName("PartA.1"));
  m_pGlobal->m_InfoList.clear();
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::CheckFor2DCatProductChildInstanceNamesAndPrompt(spTwoD, &Table)), "ok");
  EXPECT_EQ(S_OK, KDNHtUtil::GetValues(Table, "PartA.1", &Found));
  EXPECT_EQ(Found.Size(), 2);
  const std::string Warned = InfoList();
  const size_t iSame = Warned.find("have the same instance name");
  EXPECT_NE(iSame, std::string::npos) << Warned;
  EXPECT_EQ(Warned.find("have the same instance name", iSame + 1), std::string::npos) << "one warning: " << Warned;
  KDNHashTableUtil::RemoveAll(&Table, TRUE);
}

}  // namespace kdn_psntree23_attach_test
