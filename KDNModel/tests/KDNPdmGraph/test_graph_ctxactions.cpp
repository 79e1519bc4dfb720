// The state of the PDM context actions of a product: schema context actions of
// relation, part and file, part-driven mode, session attributes and the CAD
// owner rule.

#include "KDNGraphDocPropsFixture.h"
#include "KDNPdmGraphUtil.h"

namespace kdn_graph_docprops {
namespace {

// The positions of the flags, in parameter order.
enum CaPos {
  kProperties, kCheckIn, kCheckOut, kCheckInAll, kCheckOutAll, kDuplicate, kDuplicateStructure, kDuplicateDelete,
  kDuplicateSupersede, kInsert, kReplace, kOpenRelatedDrawings, kSetSyncInfoToNode, kUseBomPos, kCreate,
  kForceLoad, kGetOriginalGeometry, kOpenInAras, kFetchPartNumber, kFetchNomenclature, kMultishape, kCount
};

// Schema objects: "CtxPart" (a part class) offering Properties, Insert
// removed from CATIA windows, Duplicate; "CtxFile" (a CATIA file class)
// offering CheckIn, Duplicate removed, OpenRelatedDrawings,
// UseBomPosFor2DCatProduct; "CtxFileBare"
// listing nothing; relation "CtxRel" offering CheckOut.
const char* const kCaSchemaExtra =
    "<object name=\"CtxPart\" displayName=\"CtxPart\" icon=\"I\">"
    "<contextAction name=\"Properties\"/><contextAction name=\"Insert\" removeFromCatiaWindow=\"true\"/>"
    "<contextAction name=\"Duplicate\"/></object>"
    "<object name=\"CtxFile\" displayName=\"CtxFile\" icon=\"I\">"
    "<contextAction name=\"CheckIn\"/><contextAction name=\"Duplicate\" removeFromCatiaWindow=\"true\"/>"
    "<contextAction name=\"OpenRelatedDrawings\"/><contextAction name=\"UseBomPosFor2DCatProduct\"/></object>"
    "<object name=\"CtxFileBare\" displayName=\"CtxFileBare\" icon=\"I\"/>"
    "<relation name=\"CtxRel\" displayName=\"CtxRel\" icon=\"I\" createAllowed=\"true\" expandAllowed=\"true\"><contextAction name=\"CheckOut\"/></relation>";

class GraphCtxActions : public GraphDocPropsTest {
 protected:
  void SetUp() override {
    GraphDocPropsTest::SetUp();
    InstallSchema(kCaSchemaExtra);
  }
  void Arrange(const std::string& iSchemaSwitches, const KDNSessionAttrs& iSession) {
    if (!iSchemaSwitches.empty()) {
      // The nodes hold schema elements: the graph goes before the schema.
      EXPECT_EQ(S_OK, m_spCont->Cleanup());
      InstallSchema(std::string(kCaSchemaExtra) + iSchemaSwitches);
    }
    StoreSession(iSession);
    Read(Obj("P", "CtxPart") + Obj("F", "CtxFile", {{"CatiaFileName", "f.CATPart"}}, AttrXml("authoring_tool", "NX")) +
         Obj("G", "CtxFileBare") + Rel("R", "CtxRel", "P", "F"));
  }
  // The 21 flags as a string of 0/1/"-" (untouched), all pointers given,
  // preset to 2 ("-").
  std::string State(const KDNIPdmRelNode_var& spRel, const KDNIPdmObjNode_var& spPart,
                    const KDNIPdmObjNode_var& spFile, HRESULT* pHr = nullptr) {
    unsigned char F[kCount];
    for (unsigned char& Flag : F) Flag = 2;
    const HRESULT hr = KDNPdmGraphUtil::GetContextActionState(
        spRel, spPart, spFile, &F[0], &F[1], &F[2], &F[3], &F[4], &F[5], &F[6], &F[7], &F[8], &F[9], &F[10], &F[11],
        &F[12], &F[13], &F[14], &F[15], &F[16], &F[17], &F[18], &F[19], &F[20]);
    if (pHr) *pHr = hr;
    std::string Text;
    for (unsigned char Flag : F) Text += Flag == 2 ? '-' : static_cast<char>('0' + Flag);
    return Text;
  }
  static char At(const std::string& iState, CaPos iPos) { return iState[iPos]; }
};

TEST_F(GraphCtxActions, NoNodesGiveTheFileSideStartValues) {
  Arrange("", {{"CustomMethod_FetchPartnumber", "fetchPn"}, {"UseMultishape", "true"}});
  // Insert, Replace and ForceLoadCatPart from the file side; fetch part
  // number and multishape from the session; fetch nomenclature untouched.
  EXPECT_EQ("0000000001100001001-1", State(KDNIPdmRelNode_var(), KDNIPdmObjNode_var(), KDNIPdmObjNode_var()));
}

// Part-driven (BOM mode, the file not non-BOM): check-in/out from any of the
// three, Insert from the part (removed there), GetOriginalGeometry from the
// part though unlisted; Duplicate: the file's removal overrides the part.
// Not part-driven (the file is non-BOM): the file alone decides.
TEST_F(GraphCtxActions, PartDrivenModeAndNonBomFiles) {
  // "CtxFile" is the session's CATPart class, "Part Document" its
  // document-structure (file-to-file) relation.
  KDNSessionAttrs Session = {{"UseBomPartStructure", "true"}, {"BomPartStructRelType", "Part BOM"},
                             {"AllowBomInNonBomStructure", "false"}, {"CustomMethod_FetchNomenclature", "nom"},
                             {"CATPartType", "CtxFile"}, {"CatiaDocStructRelType", "Part Document"}};
  Arrange("", Session);
  std::string S = State(R("R"), O("P"), O("G"));
  EXPECT_EQ('1', At(S, kProperties));
  EXPECT_EQ('1', At(S, kCheckOut));     // from the relation
  EXPECT_EQ('0', At(S, kInsert));       // the part removes it
  EXPECT_EQ('1', At(S, kDuplicate));    // the bare file does not list it
  EXPECT_EQ('1', At(S, kCreate));
  EXPECT_EQ('1', At(S, kGetOriginalGeometry));
  EXPECT_EQ('1', At(S, kFetchNomenclature));
  S = State(R("R"), O("P"), O("F"));
  EXPECT_EQ('0', At(S, kDuplicate));    // the file's listing overrides the part's
  EXPECT_EQ('1', At(S, kCheckIn));

  // F becomes non-BOM: the right end of a file-to-file relation.
  Read(Obj("H", "CtxFileBare") + Rel("DS", "Part Document", "H", "F"));
  S = State(R("R"), O("P"), O("F"));
  EXPECT_EQ('1', At(S, kCheckIn));      // the file offers it
  EXPECT_EQ('0', At(S, kCheckOut));     // only the relation did
  EXPECT_EQ('1', At(S, kInsert));       // the file's start value
  EXPECT_EQ('0', At(S, kCreate));       // AllowBomInNonBomStructure is false
  EXPECT_EQ('1', At(S, kOpenRelatedDrawings));
  Session[2].second = "true";
  StoreSession(Session);
  EXPECT_EQ('1', At(State(R("R"), O("P"), O("F")), kCreate));
}

TEST_F(GraphCtxActions, OtherAuthoringToolsLoseTheEditingActionsOnlyWithTheCadOwnerCheck) {
  Arrange("", {});
  const std::string Off = State(R("R"), O("P"), O("F"));
  EXPECT_EQ('1', At(Off, kInsert));
  EXPECT_EQ('1', At(Off, kOpenRelatedDrawings));
  Arrange("<checkForCadOwner value=\"true\"/>", {});
  const std::string On = State(R("R"), O("P"), O("F"));
  for (CaPos Pos : {kDuplicate, kDuplicateStructure, kDuplicateDelete, kDuplicateSupersede, kInsert, kReplace,
                    kOpenRelatedDrawings, kSetSyncInfoToNode, kCreate, kForceLoad})
    EXPECT_EQ('0', At(On, Pos)) << Pos;
  for (CaPos Pos : {kProperties, kCheckIn, kCheckOut, kCheckInAll, kCheckOutAll, kUseBomPos, kGetOriginalGeometry,
                    kOpenInAras, kFetchPartNumber, kFetchNomenclature, kMultishape})
    EXPECT_EQ(At(Off, Pos), At(On, Pos)) << Pos;
}

// The BOM position of 2D CATProducts is offered when the file's schema
// offers it and the session uses 2D CATProducts (in BOM mode).
TEST_F(GraphCtxActions, TheBomPositionOf2DProductsNeedsTheFileAndTheSession) {
  const KDNSessionAttrs Bom = {{"UseBomPartStructure", "true"}, {"BomPartStructRelType", "Part BOM"},
                               {"CATPartType", "CtxFile"}, {"CatiaDocStructRelType", "Part Document"}};
  KDNSessionAttrs With2D = Bom;
  With2D.push_back({"Use2DCatProduct", "true"});
  Arrange("", With2D);
  EXPECT_EQ('1', At(State(R("R"), O("P"), O("F")), kUseBomPos));
  EXPECT_EQ('0', At(State(R("R"), O("P"), O("G")), kUseBomPos));  // the bare file does not offer it
  StoreSession(Bom);
  EXPECT_EQ('0', At(State(R("R"), O("P"), O("F")), kUseBomPos));
}

// Only the flags asked for are written, also by the CAD owner rule.
TEST_F(GraphCtxActions, OnlyTheFlagsAskedForAreWritten) {
  Arrange("<checkForCadOwner value=\"true\"/>", {});
  unsigned char bProperties = 2, bInsert = 2;
  ASSERT_EQ(S_OK, KDNPdmGraphUtil::GetContextActionState(
                      R("R"), O("P"), O("F"), &bProperties, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, &bInsert, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(1, bProperties);
  EXPECT_EQ(0, bInsert);  // "NX" owns the file
}

// A session whose cache property is there but empty offers no original
// geometry and changes nothing else.
TEST_F(GraphCtxActions, AnEmptyCachePropertySwitchesOffOnlyTheOriginalGeometry) {
  Arrange("", {});
  const std::string With = State(R("R"), O("P"), O("F"));
  ASSERT_EQ('1', At(With, kGetOriginalGeometry));  // the file decides and does not remove it
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "false"},
                                   {"CatiaDocStructRelType", "Doc Structure"},
                                   {"CATProductType", "CATProduct"},
                                   {"CATPartType", "CATPart"},
                                   {"CATDrawingType", "CATDrawing"},
                                   {"CadCacheFileItemProperty", ""}}));
  HRESULT hr = E_FAIL;
  const std::string Without = State(R("R"), O("P"), O("F"), &hr);
  EXPECT_EQ(S_OK, hr);
  EXPECT_EQ('0', At(Without, kGetOriginalGeometry));
  for (int Pos = 0; Pos < kCount; Pos++)
    if (Pos != kGetOriginalGeometry) EXPECT_EQ(With[Pos], Without[Pos]) << Pos;
}

TEST_F(GraphCtxActions, FailuresWriteNoFlag) {
  Arrange("", {{"CadCacheFileItemProperty", ""}});
  HRESULT hr = S_OK;
  EXPECT_EQ(std::string(kCount, '-'), State(R("R"), O("P"), O("F"), &hr));
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630 CadCacheFileItemProperty", Out(hr));
  // BOM mode with a non-BOM test that cannot answer: the session names no
  // file-to-file relation for the CATIA file F.
  StoreSession({{"UseBomPartStructure", "true"}, {"BomPartStructRelType", "Part BOM"}, {"CATPartType", "CtxFile"},
                {"CatiaDocStructRelType", ""}});
  EXPECT_EQ(std::string(kCount, '-'), State(R("R"), O("P"), O("F"), &hr));
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630 CatiaDocStructRelType", Out(hr));
}

}  // namespace
}  // namespace kdn_graph_docprops
