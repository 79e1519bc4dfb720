// The design tables of the update collection on parts registered as a load
// leaves them, against the PDM peer: a node's dirty design tables come once
// and are then served from the node (its copies included); the sorting lists
// a design table the user may not edit among the read-only information by
// its PDM key with its description, an editable one not at all.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "CATKnowledgeModel.h"
#include "CATListValKDNDesignTable.h"
#include "KDNDesignTableUtil.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNUpdateTaskTestFixture.h"

namespace {

using kdn_test::Outcome;

class UpdCollectDesignTables : public UpdTaskPeerTest {
 protected:
  bool Batch() const override { return false; }
  std::string MoreSchema() const override {
    return "<object name=\"DesignTable\" displayName=\"DesignTable\" icon=\"I_Kdn\">"
           "<description><descAttribute name=\"name\"/></description></object>"
           "<relation name=\"DTRel\" displayName=\"DTRel\" icon=\"I_Kdn\" createAllowed=\"true\" "
           "expandAllowed=\"true\"/>";
  }
  void SetUp() override {
    UpdTaskPeerTest::SetUp();
    Session({{"NativeFileAttribute", "native_file"},
             {"UseDesignTables", "true"},
             {"CatiaDesignTableRelType", "DTRel"},
             {"CATDesignTableType", "DesignTable"}});
  }
  // A sheet file outside the exchange folder.
  std::string Sheet(const std::string& iName) {
    const std::string Folder = m_pPeer->PeerFolder() + "/sheets";
    std::filesystem::create_directories(Folder);
    std::ofstream(Folder + "/" + iName) << "sheet " << iName;
    return Folder + "/" + iName;
  }
  // The part A with the design tables DT (editable or not) and DU in PDM,
  // linked in the load registry, the sheet of T.xls in its design tables.
  CATIProduct_var PartWithTable(const char* pcEditAllowed) {
    Pdm(std::string("FA (CATPart file A.CATPart, pn=A, KdnHasFile=true, KdnIsEditAllowed=true, @generation=2)\n"
                    "DT (DesignTable file T.xls, KdnHasFile=true, KdnIsEditAllowed=") +
        pcEditAllowed +
        ", @name=Screws)\nFA -[DTRel]-> DT\n"
        "DU (DesignTable file U.xls, KdnHasFile=true, KdnIsEditAllowed=true)\nFA -[DTRel]-> DU\n");
    CATIProduct_var spA = Catia("A.CATPart\n");
    if (!spA) return spA;
    EXPECT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(Node("FA"), &spA, spA->GetPartNumber(),
                                                                KDNIPdmNode_var(), nullptr)));
    for (const char* pcKey : {"DT", "DU"})
      EXPECT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(Node(pcKey), nullptr, CATUnicodeString(),
                                                                  KDNIPdmNode_var(), nullptr)));
    EXPECT_EQ(S_OK,
              CATKnowledgeModel::AddDesignTable(spA, CATKnowledgeModel::NewDesignTable("T", Sheet("T.xls").c_str())));
    return spA;
  }
  // The part modified, collected and sorted: the sizes of the writable and
  // read-only tables, then the read-only information, one "key: text" line
  // per entry.
  std::string Sorted(const char* pcEditAllowed) {
    const CATIProduct_var spA = PartWithTable(pcEditAllowed);
    if (!spA || !Modify("A.CATPart")) return "not loaded";
    KDNPsnNodeForUpdateInfo Info(KDNIPdmUpdCtx_var{});
    const std::string Collected = Outcome(Info.GetUpdateInformationAboutPsnRefNode(spA, FALSE, TRUE));
    if (Collected != "ok") return Collected;
    CATHashTabKDNHashTablePsnNodeForUpdateValue Writable(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 10),
        ReadOnly(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 10),
        New(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 10);
    CATHashTabKDNHashTableStringValue ReadOnlyInfo(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 10);
    CATListValCATBaseUnknown_var InVisMode;
    std::string Result = Outcome(Info.GetPsnNodeUpdateInformation(&Writable, &ReadOnly, &New, &InVisMode, nullptr,
                                                                  &ReadOnlyInfo, nullptr, nullptr));
    if (Result == "ok") {
      Result = "writable " + std::to_string(Writable.Size()) + ", read-only " + std::to_string(ReadOnly.Size()) + "\n";
      int iPosition = 0;
      while (const KDNHashTableStringValue* pValue = ReadOnlyInfo.Next(iPosition))
        Result += pValue->GetKey().ConvertToStdString() + ": " + pValue->GetValue().ConvertToStdString() + "\n";
    }
    KDNHashTableUtil::RemoveAll(&Writable, TRUE);
    KDNHashTableUtil::RemoveAll(&ReadOnly, TRUE);
    KDNHashTableUtil::RemoveAll(&New, TRUE);
    KDNHashTableUtil::RemoveAll(&ReadOnlyInfo, TRUE);
    return Result;
  }
  static std::string Names(const CATListValCATUnicodeString& List) {
    std::string Text;
    for (int i = 1; i <= List.Size(); i++) Text += (i > 1 ? " " : "") + List[i].ConvertToStdString();
    return Text;
  }
};

// Asked twice, the node answers from what it read the first time, also
// after its document got another design table, and so does a copy of it.
TEST_F(UpdCollectDesignTables, ADesignTableQueryIsAnsweredOncePerNode) {
  const CATIProduct_var spA = PartWithTable("true");
  ASSERT_TRUE(!!spA);
  KDNPsnNodeForUpdate Node(KDNIPdmUpdCtx_var(), 1);
  ASSERT_EQ("ok", Outcome(Node.SetReferenceNode(spA)));
  CATListValKDNDesignTable Tables;
  CATListValCATBaseUnknown_var Objects;
  CATListValCATUnicodeString Files, Infos;
  Files.Append("left from before");
  ASSERT_EQ("ok", Outcome(Node.GetDesignTableInformation(&Tables, &Objects, &Files, &Infos)));
  EXPECT_EQ(1, Tables.Size());
  ASSERT_EQ(1, Objects.Size());
  EXPECT_EQ("DT", KDNIPdmNode_var(Objects[1])->GetPdmKey().ConvertToStdString());
  EXPECT_EQ("T.xls", Names(Files)) << "emptied, then filled";

  ASSERT_EQ(S_OK,
            CATKnowledgeModel::AddDesignTable(spA, CATKnowledgeModel::NewDesignTable("U", Sheet("U.xls").c_str())));
  const KDNPsnNodeForUpdate Copy(Node);
  for (const KDNPsnNodeForUpdate* pNode : {static_cast<const KDNPsnNodeForUpdate*>(&Node), &Copy}) {
    CATListValCATUnicodeString Again;
    ASSERT_EQ("ok", Outcome(pNode->GetDesignTableInformation(nullptr, nullptr, &Again, nullptr)));
    EXPECT_EQ("T.xls", Names(Again));
  }
  KDNPsnNodeForUpdate Fresh(KDNIPdmUpdCtx_var(), 2);
  ASSERT_EQ("ok", Outcome(Fresh.SetReferenceNode(spA)));
  CATListValCATUnicodeString FreshFiles;
  ASSERT_EQ("ok", Outcome(Fresh.GetDesignTableInformation(nullptr, nullptr, &FreshFiles, nullptr)));
  EXPECT_EQ(2, FreshFiles.Size()) << "a new node reads them anew: " << Names(FreshFiles);
}

// The sorting: a modified part whose design table the user may not edit is
// writable, and the design table is listed among the read-only information
// under its PDM key with its description; an editable one is not listed.
TEST_F(UpdCollectDesignTables, ADesignTableThatMayNotBeEditedIsListedAsReadOnly) {
  EXPECT_EQ("writable 1, read-only 0\nDT: Screws\n", Sorted("false"));
}
TEST_F(UpdCollectDesignTables, AnEditableDesignTableIsNotListed) {
  EXPECT_EQ("writable 1, read-only 0\n", Sorted("true"));
}

// A sheet file changed on disk after CATIA read it is reported with its
// path; an unchanged one, or a session without design tables, is not.
TEST_F(UpdCollectDesignTables, ASheetFileChangedOnDiskIsReported) {
  const CATIProduct_var spA = PartWithTable("true");
  ASSERT_TRUE(!!spA);
  unsigned char bChanged = 7;
  CATUnicodeString usPath("unset");
  ASSERT_EQ("ok", Outcome(KDNDesignTableUtil::IsDesignTableFileOpen(spA, &bChanged, &usPath)));
  EXPECT_EQ(0, bChanged);
  EXPECT_EQ("unset", usPath.ConvertToStdString());

  const std::string SheetPath = m_pPeer->PeerFolder() + "/sheets/T.xls";
  std::filesystem::last_write_time(SheetPath,
                                   std::filesystem::last_write_time(SheetPath) + std::chrono::seconds(30));
  ASSERT_EQ("ok", Outcome(KDNDesignTableUtil::IsDesignTableFileOpen(spA, &bChanged, &usPath)));
  EXPECT_EQ(1, bChanged);
  EXPECT_EQ(SheetPath, usPath.ConvertToStdString());

  Session({{"NativeFileAttribute", "native_file"}, {"UseDesignTables", "false"}});
  ASSERT_EQ("ok", Outcome(KDNDesignTableUtil::IsDesignTableFileOpen(spA, &bChanged, nullptr)));
  EXPECT_EQ(0, bChanged);
}

}  // namespace
