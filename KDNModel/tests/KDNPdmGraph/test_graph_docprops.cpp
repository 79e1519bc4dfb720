// CATIA document properties from PDM: the document of a file node in the
// session, the file node's information, the drawing-attribute check against
// the object's own drawing and the writes from PDM into drawings.

#include "CATFrmEditor.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNGraphDocPropsFixture.h"
#include "KDNPdmGraphUtil.h"

namespace kdn_graph_docprops {
namespace {

// "<name>=<value>;..." of the record's properties, then "@<node key>".
std::string RecordText(const KDNChangedCatiaPropertiesInfo& Info) {
  CATListValCATUnicodeString Names, Values;
  EXPECT_EQ(S_OK, Info.GetChangedCatiaProperties(&Names, &Values));
  std::string Text;
  for (int i = 1; i <= Names.Size(); i++)
    Text += Names[i].ConvertToStdString() + "=" + Values[i].ConvertToStdString() + ";";
  KDNIPdmNode_var spNode;
  EXPECT_EQ(S_OK, Info.GetPdmProdStrucNode(&spNode));
  return Text + "@" + (!spNode ? std::string("-") : spNode->GetPdmKey().ConvertToStdString());
}

class GraphDocProps : public GraphDocPropsTest {
 protected:
  // A drawing object whose PDM attributes are the pairs.
  std::string Drawing(const std::string& iKey, const std::string& iFile, const std::string& iNames,
                      const std::string& iValues) {
    return Obj(iKey, "CATDrawing",
               {{"CatiaFileName", iFile}, {"CatiaDrwAttrNames", iNames}, {"CatiaDrwAttrValues", iValues},
                {"KdnIsEditAllowed", "true"}, {"KdnIsCheckOutAllowed", "true"}, {"KdnIsLatestVersion", "true"}});
  }
};

// One drawing covers the table of directions: "Title" (CATIA to PDM) and
// "Sheet" (no direction) changed in CATIA are collected; "Scale" and "Rev"
// (PDM to CATIA, the latter missing in the drawing) are written from PDM in
// one write of those two alone, so the user's Title stays in the drawing;
// "Author" missing in the drawing without direction is left alone; "Equal"
// is the same on both sides.
TEST_F(GraphDocProps, DirectionsDecideBetweenRecordAndOneWriteOfThePdmToCadAttributes) {
  StoreSession({{"Rev", "Rev|PdmToCad|"}, {"Equal", "Equal|PdmToCad|"}});
  Read(Drawing("D1", "d1.CATDrawing", "{Title}{Scale}{Sheet}{Author}{Rev}{Equal}",
               "{T-pdm}{1:1}{S-pdm}{A}{B}{same}"));
  CATDocument* pD1 = OpenDoc("d1.CATDrawing");
  SetParams(pD1, {{"Title", "T-cad"}, {"Scale", "2:1"}, {"Sheet", "S-cad"}, {"Equal", "same"}});
  // Another drawing is in the current window: the object's own drawing counts.
  CATDocument* pOther = OpenDoc("other.CATDrawing");
  CATFrmEditor OtherEditor(pOther);
  CATFrmEditor::SetCurrentEditor(&OtherEditor);

  KDNChangedCatiaPropertiesInfo Info;
  const HRESULT hr = KDNPdmGraphUtil::CheckCatDrawingProperties(O("D1"), &Info);
  CATFrmEditor::SetCurrentEditor(nullptr);
  ASSERT_EQ("ok", Out(hr));
  EXPECT_EQ("CatiaDrwAttrNames={Title}{Sheet};CatiaDrwAttrValues={T-cad}{S-cad};@D1", RecordText(Info));
  // Only Scale and Rev were written: Sheet keeps the user's value and the
  // missing Author is not created.
  const std::map<std::string, std::string> Expected = {
      {"Title", "T-cad"}, {"Scale", "1:1"}, {"Sheet", "S-cad"}, {"Rev", "B"}, {"Equal", "same"}};
  EXPECT_EQ(Expected, Params(pD1));
  EXPECT_TRUE(pD1->IsDirty());
  EXPECT_TRUE(Params(pOther).empty());
}

TEST_F(GraphDocProps, NothingCollectedOrWrittenWhenTheDrawingIsNotOpenOrNothingDiffers) {
  Read(Drawing("D1", "d1.CATDrawing", "{Title}{Scale}", "{T}{1:1}") +
       Drawing("D2", "d2.CATDrawing", "{Title}{Scale}", "{T}{1:1}"));
  CATDocument* pD2 = OpenDoc("d2.CATDrawing");
  SetParams(pD2, {{"Title", "T"}, {"Scale", "1:1"}});
  for (const char* pcKey : {"D1", "D2"}) {
    KDNChangedCatiaPropertiesInfo Info;
    EXPECT_EQ("ok", Out(KDNPdmGraphUtil::CheckCatDrawingProperties(O(pcKey), &Info))) << pcKey;
    EXPECT_FALSE(Info.ChangedPropertiesExist()) << pcKey;
  }
  EXPECT_FALSE(pD2->IsDirty());
  EXPECT_EQ((std::map<std::string, std::string>{{"Title", "T"}, {"Scale", "1:1"}}), Params(pD2));
}

// Without the knowledge function factory the write from PDM cannot create
// the missing "Rev": it fails after changing Scale, which is traced only.
TEST_F(GraphDocProps, AFailingWriteFromPdmIsTracedAndTheRecordStillFilled) {
  StoreSession({{"Rev", "Rev|PdmToCad|"}});
  Read(Drawing("D1", "d1.CATDrawing", "{Title}{Scale}{Rev}", "{T}{1:1}{B}"));
  CATDocument* pD1 = OpenDoc("d1.CATDrawing");
  SetParams(pD1, {{"Title", "T2"}, {"Scale", "2:1"}});
  CATKnowledgeModel::SetFunctionFactoryAvailable(FALSE);
  KDNChangedCatiaPropertiesInfo Info;
  EXPECT_EQ("ok", Out(KDNPdmGraphUtil::CheckCatDrawingProperties(O("D1"), &Info)));
  EXPECT_EQ("CatiaDrwAttrNames={Title};CatiaDrwAttrValues={T2};@D1", RecordText(Info));
  EXPECT_EQ((std::map<std::string, std::string>{{"Title", "T2"}, {"Scale", "1:1"}}), Params(pD1));
}

TEST_F(GraphDocProps, CheckArgumentsAndUnequalAttributeLists) {
  Read(Drawing("D1", "d1.CATDrawing", "{Title}{Scale}", "{T}"));
  OpenDoc("d1.CATDrawing");
  KDNChangedCatiaPropertiesInfo Info;
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmObjNodeOnFileObj",
            Out(KDNPdmGraphUtil::CheckCatDrawingProperties(KDNIPdmObjNode_var(), &Info)));
  EXPECT_EQ("AssertionFailedERR_1003 pChangedDrwPropertiesInfo != NULL",
            Out(KDNPdmGraphUtil::CheckCatDrawingProperties(O("D1"), nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 pDrwAttrNameList->Size() == pDrwAttrValueList->Size()",
            Out(KDNPdmGraphUtil::CheckCatDrawingProperties(O("D1"), &Info)));
}

// A drawing whose place in the exchange folder cannot be made fails the
// check instead of reporting an unchanged drawing.
TEST_F(GraphDocProps, ACheckThatCannotLookForTheDrawingFails) {
  Read(Drawing("D1", "../d1.CATDrawing", "{Title}", "{T}"));
  KDNChangedCatiaPropertiesInfo Info;
  EXPECT_EQ("KDNMessageUtil.FileNameFromPdmNotAllowed_1441 ../d1.CATDrawing",
            Out(KDNPdmGraphUtil::CheckCatDrawingProperties(O("D1"), &Info)));
  CATDocument* pDoc = nullptr;
  EXPECT_NE("ok", Out(KDNPdmGraphUtil::GetCatiaDocumentPtrInSession(O("D1"), &pDoc, FALSE, nullptr)));
  EXPECT_FALSE(Info.ChangedPropertiesExist());
}

TEST_F(GraphDocProps, DocumentInSessionByFileNameAndThroughItsCgrForm) {
  Read(Obj("P1", "CATPart", {{"CatiaFileName", "p1.CATPart"}}) + Obj("P2", "CATPart", {{"CatiaFileName", "p2.CATPart"}}) +
       Obj("P3", "CATPart", {{"CatiaFileName", "p3.CATPart"}}));
  CATDocument* pP1 = OpenDoc("p1.CATPart");
  OpenCgrOf("p2.CATPart");

  CATDocument* pDoc = nullptr;
  CATBoolean bCgr = TRUE;
  EXPECT_EQ("ok", Out(KDNPdmGraphUtil::GetCatiaDocumentPtrInSession(O("P1"), &pDoc, FALSE, &bCgr)));
  EXPECT_EQ(pP1, pDoc);
  EXPECT_FALSE(bCgr);
  pDoc = nullptr;
  EXPECT_EQ("fail", Out(KDNPdmGraphUtil::GetCatiaDocumentPtrInSession(O("P3"), &pDoc, TRUE, nullptr)));
  EXPECT_EQ(nullptr, pDoc);
  EXPECT_EQ("AssertionFailedERR_1003 *ppDocument == NULL",
            Out(KDNPdmGraphUtil::GetCatiaDocumentPtrInSession(O("P1"), &pP1, FALSE, nullptr)));

  // Only the in-session answer is asked: P2 counts only through its cgr form.
  CATBoolean bInSession = TRUE;
  EXPECT_EQ("ok", Out(KDNPdmGraphUtil::GetCatiaFileNodeInformation(O("P2"), nullptr, nullptr, nullptr, nullptr,
                                                                   &bInSession, FALSE, &bCgr)));
  EXPECT_FALSE(bInSession);
  EXPECT_EQ("ok", Out(KDNPdmGraphUtil::GetCatiaFileNodeInformation(O("P2"), nullptr, nullptr, nullptr, nullptr,
                                                                   &bInSession, TRUE, &bCgr)));
  EXPECT_TRUE(bInSession);
  EXPECT_TRUE(bCgr);
}

TEST_F(GraphDocProps, FileNodeInformationWithTheCadOwnerRule) {
  InstallSchema("<checkForCadOwner value=\"true\"/>");
  Read(Obj("X1", "CATPart", {{"CatiaFileName", "x1.CATPart"}, {"KdnLastUpdate", "2024-01-15T10:30:00"}},
           AttrXml("authoring_tool", "NX")) +
       Obj("X2", "CATPart", {{"CatiaFileName", "x2.CATPart"}, {"KdnExternalFileObjectId", "F9"}},
           AttrXml("authoring_tool", "NX")) +
       Obj("C1", "CATPart", {{"CatiaFileName", "c1.CATPart"}}, AttrXml("authoring_tool", "CATIA")));
  struct Row {
    const char* pcKey;
    const char* pcType;
  } Rows[] = {{"X1", "CATProduct"}, {"X2", "CATPart"}, {"C1", "CATPart"}};
  // The document type alone: the file name of another tool's document
  // comes from its part number or its external name, which these lack.
  for (const Row& Case : Rows) {
    CATUnicodeString usType;
    EXPECT_EQ("ok", Out(KDNPdmGraphUtil::GetCatiaFileNodeInformation(O(Case.pcKey), nullptr, &usType, nullptr,
                                                                     nullptr, nullptr, FALSE, nullptr)));
    EXPECT_EQ(Case.pcType, usType.ConvertToStdString()) << Case.pcKey;
  }
  CATUnicodeString usPdmDate = "kept", usFileDate = "kept";
  EXPECT_EQ("ok", Out(KDNPdmGraphUtil::GetCatiaFileNodeInformation(O("X1"), nullptr, nullptr, &usPdmDate, nullptr,
                                                                   nullptr, FALSE, nullptr)));
  EXPECT_EQ("2024-01-15T10:30:00", usPdmDate.ConvertToStdString());
  // The file is not in the exchange folder: the call fails, the date
  // written before stays.
  EXPECT_NE("ok", Out(KDNPdmGraphUtil::GetCatiaFileNodeInformation(O("X1"), nullptr, nullptr, &usPdmDate,
                                                                   &usFileDate, nullptr, FALSE, nullptr)));
  EXPECT_EQ("2024-01-15T10:30:00", usPdmDate.ConvertToStdString());
  EXPECT_EQ("kept", usFileDate.ConvertToStdString());
}

TEST_F(GraphDocProps, PropertyUpdatesWriteIntoTheGivenOrTheSessionDocumentOnly) {
  Read(Drawing("D1", "d1.CATDrawing", "{Sheet}", "{S1}") + Drawing("D2", "d2.CATDrawing", "{Sheet}", "{S2}") +
       Obj("PR", "CATProcess", {{"CatiaFileName", "pr.CATProcess"}}));
  CATDocument* pD1 = OpenDoc("d1.CATDrawing");
  EXPECT_EQ("ok", Out(KDNPdmGraphUtil::UpdateCatDrawingProperties(O("D1"), nullptr)));
  EXPECT_EQ("S1", Params(pD1)["Sheet"]);
  EXPECT_EQ("fail", Out(KDNPdmGraphUtil::UpdateCatDrawingProperties(O("D2"), nullptr)));
  EXPECT_EQ("S1", Params(pD1)["Sheet"]);
  EXPECT_EQ("ok", Out(KDNPdmGraphUtil::UpdateCatDrawingProperties(O("D2"), pD1)));
  EXPECT_EQ("S2", Params(pD1)["Sheet"]);
  // A write that cannot create the drawing's parameters fails the update.
  CATDocument* pEmpty = OpenDoc("empty.CATDrawing");
  CATKnowledgeModel::SetFunctionFactoryAvailable(FALSE);
  EXPECT_EQ("NoInterfaceERR_1002 spFuncFact", Out(KDNPdmGraphUtil::UpdateCatDrawingProperties(O("D1"), pEmpty)));
  CATKnowledgeModel::SetFunctionFactoryAvailable(TRUE);

  const std::map<std::string, std::string> Before = Params(pD1);
  EXPECT_EQ("fail", Out(KDNPdmGraphUtil::UpdateCATProcessProperties(O("PR"), nullptr)));
  EXPECT_EQ("ok", Out(KDNPdmGraphUtil::UpdateCATProcessProperties(O("PR"), pD1)));
  OpenDoc("pr.CATProcess");
  EXPECT_EQ("ok", Out(KDNPdmGraphUtil::UpdateCatalogProperties(O("PR"), nullptr)));
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmObjNodeOnCatalog",
            Out(KDNPdmGraphUtil::UpdateCatalogProperties(KDNIPdmObjNode_var(), pD1)));
  EXPECT_EQ(Before, Params(pD1));
}

}  // namespace
}  // namespace kdn_graph_docprops
