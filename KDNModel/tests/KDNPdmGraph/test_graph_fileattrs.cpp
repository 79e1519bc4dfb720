// CATIA file attributes after an update of PDM file data: the answer read into
// the graph (also in batch mode), updated nodes reported, downloaded-file
// records refreshed and written once, drawings updated from PDM, and files
// made writable after an asynchronous check-in only where editing is allowed.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "CATIDOMDocument.h"
#include "KDNGraphDocPropsFixture.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeRelations.h"
#include "KDNModelTestSupport.h"
#include "KDNPdmGraphUtil.h"

namespace kdn_graph_docprops {
namespace {

class GraphFileAttrs : public GraphDocPropsTest {
 protected:
  std::string ExMap(const std::string& iName) { return m_Schema.ExMapDir() + "/" + iName; }
  // A file of the exchange folder with the permissions.
  void PutFile(const std::string& iName, mode_t iMode = 0644) {
    std::ofstream(ExMap(iName)) << "data";
    ASSERT_EQ(0, ::chmod(ExMap(iName).c_str(), iMode));
  }
  bool OwnerMayWrite(const std::string& iName) {
    struct stat Status;
    EXPECT_EQ(0, ::stat(ExMap(iName).c_str(), &Status));
    return (Status.st_mode & S_IWUSR) != 0;
  }
  // The recorded PDM date of the file ("none" without record).
  std::string Recorded(const char* iName) {
    CATUnicodeString usDate;
    const HRESULT hr = KDNGlobVarsUtil::GetDownloadedFileInformation(iName, &usDate);
    kdn_test::ForgetError(hr);
    return FAILED(hr) ? "none" : usDate.ConvertToStdString();
  }
  HRESULT Update(const std::string& iBody, unsigned char bUpdate, unsigned char bReport,
                 CATListValCATBaseUnknown_var* pObjs = nullptr, CATListValCATBaseUnknown_var* pRels = nullptr) {
    const CATIDOMDocument_var spDoc = kdn_test::ParseDocument(Response(iBody).c_str());
    return KDNPdmGraphUtil::UpdateCatiaFileAttrsFromPdm(spDoc, bUpdate, bReport, pObjs, pRels);
  }
  std::string Keys(const CATListValCATBaseUnknown_var& Nodes) {
    std::string Text;
    for (int i = 1; i <= Nodes.Size(); i++) Text += (i > 1 ? "|" : "") + KDNIPdmNode_var(Nodes[i])->GetPdmKey().ConvertToStdString();
    return Text;
  }
  static std::string Part(const char* iKey, const char* iFile, const char* iDate, const Entries& iMore = {}) {
    Entries Info = {{"CatiaFileName", iFile}, {"KdnLastUpdate", iDate}};
    Info.insert(Info.end(), iMore.begin(), iMore.end());
    return Obj(iKey, "CATPart", Info);
  }
};

// In batch mode the answer is read and merged as in interactive mode: the
// graph has the nodes, the record has the new date, the record file is
// written.
TEST_F(GraphFileAttrs, BatchModeReadsTheAnswerAndRefreshesTheRecords) {
  KDNGlobVarsUtil::SetUseBatchMode();
  PutFile("f1.CATPart");
  CATListValCATBaseUnknown_var Objs, Rels;
  Objs.Append(CATBaseUnknown_var());
  ASSERT_EQ("ok", Out(Update(Part("F1", "f1.CATPart", "2024-01-15T10:30:00") + Obj("A1", "Assembly") +
                                 Rel("R1", "Part Document", "A1", "F1"),
                             TRUE, FALSE, &Objs, &Rels)));
  // Batch mode has a container of its own.
  KDNIPdmNodeCont_var spBatchCont;
  ASSERT_EQ("ok", Out(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spBatchCont)));
  KDNIPdmNode_var spF1;
  CATBoolean bFound = FALSE;
  EXPECT_EQ(S_OK, spBatchCont->GetPdmNodeByKey("F1", &spF1, &bFound));
  EXPECT_TRUE(bFound);
  EXPECT_EQ("F1|A1", Keys(Objs));
  EXPECT_EQ("R1", Keys(Rels));
  EXPECT_EQ("2024-01-15T10:30:00", Recorded("f1.CATPart"));
  EXPECT_TRUE(std::filesystem::exists(ExMap("KDNDownloadedFiles.xml")));
  EXPECT_TRUE(InfoList().empty());
  EXPECT_EQ(S_OK, spBatchCont->Cleanup());
}

TEST_F(GraphFileAttrs, WithBothFlagsOffOnlyTheGraphListsAndRecordFileChange) {
  PutFile("f1.CATPart");
  // F1 is shown in a PDM window: its tree node is redrawn once the answer
  // is read, without its children.
  Read(Part("F1", "f1.CATPart", "2024-01-01T00:00:00"));
  const CATBaseUnknown_var spRep = kdn_model_test::MakeKeyedNode("KDNModelFakeRepNode", "T1");
  ASSERT_EQ(S_OK, KDNINodeRelations_var(Registered("F1"))
                      ->AddRightNode("PdmToRep", spRep, static_cast<KDNPlaceToAdd>(1), TRUE));
  KDNModelFakeRepNode::s_Calls.clear();
  CATListValCATBaseUnknown_var Objs;
  ASSERT_EQ("ok", Out(Update(Part("F1", "f1.CATPart", "2024-01-15T10:30:00"), FALSE, FALSE, &Objs)));
  EXPECT_EQ("F1", Keys(Objs));
  EXPECT_EQ(std::vector<std::string>{"T1:Redraw(0)"}, KDNModelFakeRepNode::s_Calls);
  EXPECT_EQ("none", Recorded("f1.CATPart"));
  EXPECT_TRUE(std::filesystem::exists(ExMap("KDNDownloadedFiles.xml")));
  EXPECT_TRUE(InfoList().empty());
  KDNINodeRelations_var(Registered("F1"))->RemoveAllRels(NULL);
  KDNModelFakeRepNode::s_Calls.clear();
}

// Reported: every object, then every relation. A file missing in the
// exchange folder keeps no record; a drawing is updated from PDM whether or
// not it has a file name; a file without "KdnLastUpdate" gets no record.
TEST_F(GraphFileAttrs, ReportsNodesAndUpdatesOnlyFilesThatAreThere) {
  PutFile("f1.CATPart");
  PutFile("f3.CATPart");
  Read(Obj("D9", "CATDrawing", {{"CatiaFileName", "d9.CATDrawing"}}));
  CATDocument* pD1 = OpenDoc("d1.CATDrawing");
  CATDocument* pD2 = OpenDoc("d2.CATDrawing");
  const std::string Body =
      Part("F1", "f1.CATPart", "2024-01-15T10:30:00") + Part("F2", "f2.CATPart", "2024-01-16T10:30:00") +
      Obj("F3", "CATPart", {{"CatiaFileName", "f3.CATPart"}}) +
      Obj("D1", "CATDrawing", {{"CatiaFileName", "d1.CATDrawing"}, {"CatiaDrwAttrNames", "{Sheet}"},
                               {"CatiaDrwAttrValues", "{T}"}, {"KdnIsEditAllowed", "true"},
                               {"KdnIsCheckOutAllowed", "true"}, {"KdnIsLatestVersion", "true"}}) +
      Obj("D2", "CATDrawing", {{"CatiaFileName", ""}}) + Obj("A1", "Assembly") +
      Rel("R1", "Part Document", "A1", "F1");
  ASSERT_EQ("ok", Out(Update(Body, TRUE, TRUE)));
  EXPECT_EQ(std::vector<std::string>({"U:F1", "U:F2", "U:F3", "U:D1", "U:D2", "U:A1", "U:R1"}), InfoList());
  EXPECT_EQ("2024-01-15T10:30:00", Recorded("f1.CATPart"));
  EXPECT_EQ("none", Recorded("f2.CATPart"));
  EXPECT_EQ("none", Recorded("f3.CATPart"));
  // D1's drawing is open and written; D2 has no file name, so no document
  // is found and only the failed look-up is traced.
  EXPECT_EQ((std::map<std::string, std::string>{{"Sheet", "T"}}), Params(pD1));
  EXPECT_TRUE(Params(pD2).empty());
}

TEST_F(GraphFileAttrs, AFailedReportEndsTheUpdateAfterTheGraphWasRead) {
  m_pGlobal->m_Fail.insert("AddUpdatedPdmNodeInfo");
  CATListValCATBaseUnknown_var Objs;
  EXPECT_NE("ok", Out(Update(Part("F1", "f1.CATPart", "2024-01-15T10:30:00"), TRUE, TRUE, &Objs)));
  EXPECT_TRUE(!!Registered("F1"));
  EXPECT_EQ(0, Objs.Size());
}

// A file object whose file is missing: one warning, and its specific CAD
// files are still recorded with their own time stamps.
TEST_F(GraphFileAttrs, MissingMainFileWarnsOnceAndStillRecordsSpecificCadFiles) {
  PutFile("s1.jt");
  PutFile("s2.jt");
  Read(Part("F1", "f1.CATPart", "2024-01-15T10:30:00",
            {{"KdnSpecificCadFileInfos", "s1.jt||ts=2024-02-01T00:00:00|kind=a|||s2.jt||kind=b|ts=2024-02-02T00:00:00"}}));
  ASSERT_EQ("ok", Out(KDNPdmGraphUtil::UpdateLastPdmUpdateTimeStamp(O("F1"))));
  EXPECT_EQ(std::vector<std::string>(
                {"W:The file of a file object is not in the exchange folder: its update time was not recorded."}),
            InfoList());
  EXPECT_EQ("none", Recorded("f1.CATPart"));
  EXPECT_EQ("2024-02-01T00:00:00", Recorded("s1.jt"));
  EXPECT_EQ("2024-02-02T00:00:00", Recorded("s2.jt"));
}

// With asynchronous requests the recorded files become writable again, but
// only for an object the user may still edit.
TEST_F(GraphFileAttrs, AsyncCheckInMakesFilesWritableOnlyWhereEditingIsAllowed) {
  InstallSchema("<asyncPdmRequest value=\"true\"/>");
  for (const char* pcName : {"e.CATPart", "e.jt", "r.CATPart", "n.CATPart"}) PutFile(pcName, 0444);
  Read(Part("E", "e.CATPart", "2024-01-15T10:30:00",
            {{"KdnIsEditAllowed", "true"}, {"KdnSpecificCadFileInfos", "e.jt||ts=2024-02-01T00:00:00"}}) +
       Part("R", "r.CATPart", "2024-01-15T10:30:00", {{"KdnIsEditAllowed", "false"}}) +
       Part("N", "n.CATPart", "2024-01-15T10:30:00"));
  for (const char* pcKey : {"E", "R", "N"})
    EXPECT_EQ("ok", Out(KDNPdmGraphUtil::UpdateLastPdmUpdateTimeStamp(O(pcKey)))) << pcKey;
  EXPECT_TRUE(OwnerMayWrite("e.CATPart"));
  EXPECT_TRUE(OwnerMayWrite("e.jt"));
  EXPECT_FALSE(OwnerMayWrite("r.CATPart"));
  EXPECT_FALSE(OwnerMayWrite("n.CATPart"));
  EXPECT_EQ("2024-01-15T10:30:00", Recorded("r.CATPart"));
}

TEST_F(GraphFileAttrs, WithoutAsyncRequestsFilesKeepTheirPermissions) {
  PutFile("e.CATPart", 0444);
  Read(Part("E", "e.CATPart", "2024-01-15T10:30:00", {{"KdnIsEditAllowed", "true"}}) +
       Obj("Q", "CATPart", {{"CatiaFileName", "q.CATPart"}}));
  EXPECT_EQ("ok", Out(KDNPdmGraphUtil::UpdateLastPdmUpdateTimeStamp(O("E"))));
  EXPECT_FALSE(OwnerMayWrite("e.CATPart"));
  EXPECT_EQ("HResultFailedERR_1001 spIPdmNode->GetKdnInfoAttr",
            Out(KDNPdmGraphUtil::UpdateLastPdmUpdateTimeStamp(O("Q"))));
}

// The record takes the PDM date and the file's own time on disk; a name from
// the server that is not one entry of the exchange folder is never looked up
// there nor recorded: the object counts as one without a file.
TEST_F(GraphFileAttrs, RecordsTheFileTimeAndRefusesNamesThatLeaveTheFolder) {
  PutFile("ok.CATPart");
  std::filesystem::create_directories(ExMap("sub"));
  std::ofstream(ExMap("sub/in.CATPart")) << "data";
  std::ofstream(m_Schema.ExMapDir() + "/../up.CATPart") << "data";
  Read(Part("OK", "ok.CATPart", "2024-01-15T10:30:00") + Part("S", "sub/in.CATPart", "2024-01-15T10:30:00") +
       Part("U", "../up.CATPart", "2024-01-15T10:30:00"));
  ASSERT_EQ("ok", Out(KDNPdmGraphUtil::UpdateLastPdmUpdateTimeStamp(O("OK"))));
  EXPECT_EQ("2024-01-15T10:30:00", Recorded("ok.CATPart"));
  CATUnicodeString usDate;
  long long RecordedTime = 0, FileTime = 0;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetDownloadedFileInformation("ok.CATPart", &usDate, &RecordedTime));
  ASSERT_EQ(S_OK, KDNFileUtil::GetModTimestampFromFile(ExMap("ok.CATPart").c_str(), &FileTime));
  EXPECT_EQ(FileTime, RecordedTime);
  EXPECT_NE(0, RecordedTime);
  EXPECT_TRUE(InfoList().empty());

  for (const char* pcKey : {"S", "U"}) {
    kdn_test::ForgetError(KDNPdmGraphUtil::UpdateLastPdmUpdateTimeStamp(O(pcKey)));
    EXPECT_EQ("none", Recorded("sub/in.CATPart")) << pcKey;
    EXPECT_EQ("none", Recorded("../up.CATPart")) << pcKey;
  }
}

}  // namespace
}  // namespace kdn_graph_docprops
