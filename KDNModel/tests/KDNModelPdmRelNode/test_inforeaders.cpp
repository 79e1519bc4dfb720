// The readers of the "KdnInfo" entries of real PDM object and relation nodes:
// part numbers, file names and file-object information, multi-quantity
// relations, placements, and information nodes with multishape data.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNTrafoMatrix.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIInfoNode.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNStringUtil.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNLocale.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"
#include "KDNTraceUtil.h"

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::Entries;
using kdn_model_pdm_test::KdnInfoXml;
using kdn_model_pdm_test::MakeObject;
using kdn_model_pdm_test::MakeRelation;
using kdn_test::Join;
using kdn_test::Narrow;
using kdn_test::Outcome;

namespace {

// The entry names are asked of KDNPdmSessionUtil on each call instead of being written out as
// literals, so the nodes of a test are built with the names the session helper reports at that
// moment. A test that changes the session naming must call these helpers after the change.
std::string PartNumberAttr() { return Narrow(KDNPdmSessionUtil::GetCatiaPartNumberAttr()); }
std::string FileNameAttr() { return Narrow(KDNPdmSessionUtil::GetFileNameAttr()); }
// The element digits are appended directly to the matrix attribute name, without a separator,
// which gives one entry name for each of the sixteen elements.
std::string MatrixAttr(const char* iElement) { return Narrow(KDNPdmSessionUtil::GetCatiaMatrixAttr()) + iElement; }
std::string UnitAttr() { return Narrow(KDNPdmSessionUtil::GetCatiaUnitKdnAttr()); }
std::string NamesAttr() { return Narrow(KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr()); }
std::string NameAttr() { return Narrow(KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr()); }
std::string IndicesAttr() { return Narrow(KDNPdmSessionUtil::GetMatrixIndicesAttr()); }
std::string OrigNamesAttr() { return Narrow(KDNPdmSessionUtil::GetOrigInstNamesKdnInfoAttr()); }
std::string OrigNameAttr() { return Narrow(KDNPdmSessionUtil::GetOrigInstNameKdnInfoAttr()); }

// Row by row, the row digit first: the element in row r and column c sits at index (r - 1) * 4 +
// (c - 1). Index 5 is "22", index 7 is "24" and index 12 is "41". The tests below address elements
// by these indices, so the order must not change.
const char* const kElements[16] = {"11", "12", "13", "14", "21", "22", "23", "24",
                                   "31", "32", "33", "34", "41", "42", "43", "44"};

// The sixteen element entries of a single placement, texts in element order.
Entries MatrixEntries(const std::vector<std::string>& iTexts) {
  Entries Result;
  // A shorter list simply gives fewer entries, which is how the incomplete placements are made:
  // nine texts end with element 31, so element 32 is the first one missing. Texts after the
  // sixteenth are dropped because there is no element name for them.
  for (size_t i = 0; i < iTexts.size() && i < 16; i++) Result.push_back({MatrixAttr(kElements[i]), iTexts[i]});
  return Result;
}

// The texts joined by blanks.
std::string Joined(const std::vector<std::string>& iTexts) {
  std::string Text;
  for (size_t i = 0; i < iTexts.size(); i++) Text += (i ? " " : "") + iTexts[i];
  return Text;
}

// The first list is taken by value, so the caller's list stays as it was. The placement tests rely
// on this when they combine one set of element lists with several sets of names and indices.
Entries Plus(Entries iFirst, const Entries& iSecond) {
  iFirst.insert(iFirst.end(), iSecond.begin(), iSecond.end());
  return iFirst;
}

// The twelve coefficients as one text: nine of the rotation part, then the three of the
// translation. "%g" keeps six significant digits and drops trailing zeros, so 10000 gives "10000"
// and 0.01 gives "0.01". Differences below that precision do not show here, which is why the
// bit-for-bit test compares memory instead.
std::string Coefficients(const double iMatrix[12]) {
  std::string Text;
  for (int i = 0; i < 12; i++) {
    char Buffer[32];
    std::snprintf(Buffer, sizeof(Buffer), "%g", iMatrix[i]);
    Text += (i ? " " : "") + std::string(Buffer);
  }
  return Text;
}

// The base of the node tests. Object and Relation build nodes from entry lists and record them in
// m_Nodes, and TearDown goes through that list to take the relations off again.
class InfoReadersTest : public ::testing::Test {
 protected:
  // Answers about multi-quantity relations are kept for one user action. Moving the action index
  // on before each test keeps an answer of an earlier test from being used for a node of this one.
  void SetUp() override { KDNGlobVarsUtil::IncActionIndex(); }
  void TearDown() override {
    // Runs before the members of the fixture are destroyed, so the schema held by the derived
    // fixtures is still in place. A node made without the helpers below has to be added to m_Nodes
    // by hand to be covered.
    for (const CATBaseUnknown_var& spNode : m_Nodes) KDNINodeRelations_var(spNode)->RemoveAllRels(NULL);
  }
  // The number in the node name is the count of nodes made so far, so names do not repeat within a
  // test: the first object is "O0", the next "O1". iExtra is XML placed after the KdnInfo part,
  // for attributes of the node itself such as "authoring_tool".
  KDNIPdmNode_var Object(const Entries& iEntries, const std::string& iExtra = "", const char* iClass = "Component") {
    CATBaseUnknown_var spNode = MakeObject("O" + std::to_string(m_Nodes.size()), iClass, KdnInfoXml(iEntries) + iExtra);
    m_Nodes.push_back(spNode);
    return KDNIPdmNode_var(spNode);
  }
  // Relations share the counter of the objects, so a relation made after two objects is named
  // "R2". The class is "Part BOM", the text the trace dump also shows in its heading.
  KDNIPdmNode_var Relation(const Entries& iEntries) {
    CATBaseUnknown_var spNode = MakeRelation("R" + std::to_string(m_Nodes.size()), "Part BOM", KdnInfoXml(iEntries));
    m_Nodes.push_back(spNode);
    return KDNIPdmNode_var(spNode);
  }
  // Holding the handlers keeps the nodes alive until the test has ended, so a test may pass
  // Object(...) straight into a call without storing the result.
  std::vector<CATBaseUnknown_var> m_Nodes;
};

class InfoReadersSchemaTest : public InfoReadersTest {
 protected:
  // As a member the schema is set up before SetUp runs and given up after TearDown, so it covers
  // both the making of the nodes and the removal of their relations.
  kdn_current_schema_test::CurrentSchema m_Schema{kdn_model_pdm_test::PdmSchemaXml()};
};

class InfoReadersCadOwnerTest : public InfoReadersTest {
 protected:
  // The same schema with the CAD-owner check switched on. With it the readers of file names and
  // file presence take the "authoring_tool" attribute of the node into account.
  kdn_current_schema_test::CurrentSchema m_Schema{
      kdn_model_pdm_test::PdmSchemaXml("<checkForCadOwner value=\"true\"/>")};
};

}  // namespace

// ---- part numbers, file names, file-object information ----

TEST_F(InfoReadersSchemaTest, PartNumberOfANode) {
  struct Case {
    const char* name;
    Entries entries;
    // "fallback" lets the reader derive the part number from the file name, and "report" is passed
    // on as the last argument. "output" is compared after failures too: "untouched" means the
    // reader did not write the caller's string.
    unsigned char fallback, report;
    std::string outcome, output;
  };
  // The fallback cuts off the last extension alone, so "Bracket.v2.CATPart" gives "Bracket.v2". A
  // missing entry leaves the output as it was, while an empty one is written as "" and still fails
  // when there is no fallback. With the fallback on, an empty file name counts as an answer and
  // succeeds with "".
  const std::vector<Case> Cases = {
      {"present", {{PartNumberAttr(), "P-100"}}, 0, 1, "ok", "P-100"},
      {"non-ASCII", {{PartNumberAttr(), "Bügel-部品"}}, 0, 1, "ok", "Bügel-部品"},
      {"missing", {{"Other", "x"}}, 0, 1, "fail", "untouched"},
      {"empty", {{PartNumberAttr(), ""}}, 0, 0, "fail", ""},
      {"missing, from the file name", {{FileNameAttr(), "Bracket.v2.CATPart"}}, 1, 1, "ok", "Bracket.v2"},
      {"empty, from an empty file name", {{PartNumberAttr(), ""}, {FileNameAttr(), ""}}, 1, 1, "ok", ""},
      {"missing, no file name either", {{"Other", "x"}}, 1, 1, "fail", "untouched"},
      {"no KdnInfo at all", {}, 0, 1, "fail", "untouched"},
  };
  for (const Case& c : Cases) {
    KDNIPdmNode_var spNode = Object(c.entries);
    CATUnicodeString usPartNumber = "untouched";
    const HRESULT hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spNode, &usPartNumber, c.fallback, c.report);
    EXPECT_EQ(c.outcome, Outcome(hr)) << c.name;
    EXPECT_EQ(c.output, Narrow(usPartNumber)) << c.name;
  }
  // The object-node form makes every failure an internal error.
  KDNIPdmObjNode_var spObject(Object({{"Other", "x"}}));
  // Here the same missing entry that gave a plain "fail" above comes back as an error naming the
  // function called. A null node is caught before any entry is read and is reported with the name
  // of the argument.
  CATUnicodeString usPartNumber;
  EXPECT_EQ("HResultFailedERR_1001 KDNInfoUtil::GetCatiaPartNumberFromPdm",
            Outcome(KDNInfoUtil::GetCatiaPartNumberFromPdm(spObject, &usPartNumber, 0, 1)));
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmNode",
            Outcome(KDNInfoUtil::GetCatiaPartNumberFromPdm(KDNIPdmNode_var(), &usPartNumber, 0, 1)));
}

TEST_F(InfoReadersSchemaTest, PartNumberChangeAndDownloadNaming) {
  // The answer does not come from comparing the two part numbers: both are "P-2" here and the flag
  // is still 1. What sets it is a filled "OrigCatiaPartNumber" entry, and the empty one of the
  // next node gives 0.
  KDNIPdmNode_var spChanged = Object({{PartNumberAttr(), "P-2"}, {"OrigCatiaPartNumber", "P-2"}});
  // The value 9 is neither of the two flag values, so a call that forgets to write the flag is
  // noticed. The tests below use it in the same way.
  unsigned char bChanged = 9;
  CATUnicodeString usOrig, usNow;
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::CatiaPartNumberHasChanged(spChanged, &bChanged, &usOrig, &usNow)));
  EXPECT_EQ("1 P-2 P-2", std::to_string(bChanged) + " " + Narrow(usOrig) + " " + Narrow(usNow));
  KDNIPdmNode_var spSame = Object({{PartNumberAttr(), "P-2"}, {"OrigCatiaPartNumber", ""}});
  // Both name outputs may be NULL when the flag alone is of interest.
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::CatiaPartNumberHasChanged(spSame, &bChanged, NULL, NULL)));
  EXPECT_EQ(0, bChanged);

  // When the entries of the previous generation are there, they win over the node's own: "P-1",
  // "p1.CATPart" and "A" are delivered, not "P-3", "p3.CATPart" and "C", and the flag tells the
  // caller which set it received.
  KDNIPdmObjNode_var spPrev(Object({{PartNumberAttr(), "P-3"},
                                    {FileNameAttr(), "p3.CATPart"},
                                    {"KdnPrevGenPartNumber", "P-1"},
                                    {"KdnPrevGenFileName", "p1.CATPart"},
                                    {"KdnPrevGenVersion", "A"},
                                    {"KdnVersion", "C"}}));
  CATUnicodeString usPartNumber, usFileName, usVersion;
  unsigned char bPrev = 9;
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetPartNumberAndFileNameInfo(spPrev, &usPartNumber, &usFileName, &usVersion,
                                                                    &bPrev)));
  EXPECT_EQ("P-1 p1.CATPart A 1", Narrow(usPartNumber) + " " + Narrow(usFileName) + " " + Narrow(usVersion) + " " +
                                      std::to_string(bPrev));
  // The output strings still hold the previous-generation values from the call above, so the
  // expected "P-3 p3.CATPart C" also shows that all three are overwritten when the node's own
  // entries are used.
  KDNIPdmObjNode_var spOwn(Object({{PartNumberAttr(), "P-3"}, {FileNameAttr(), "p3.CATPart"}, {"KdnVersion", "C"}}));
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetPartNumberAndFileNameInfo(spOwn, &usPartNumber, &usFileName, &usVersion,
                                                                    &bPrev)));
  EXPECT_EQ("P-3 p3.CATPart C 0", Narrow(usPartNumber) + " " + Narrow(usFileName) + " " + Narrow(usVersion) + " " +
                                      std::to_string(bPrev));
}

TEST_F(InfoReadersCadOwnerTest, FileNameOfAnotherToolsDocumentNeverKeepsTheCallersName) {
  // The tool name is an attribute of the node itself and not a KdnInfo entry, which is why it goes
  // into the extra XML of Object.
  const std::string Foreign = AttrXml("authoring_tool", "OtherCad");
  // With a file but no external name configured: the call fails naming the
  // session setting the site does not give, and the caller's earlier name is
  // not handed back as this node's.
  KDNIPdmNode_var spWithFile = Object({{PartNumberAttr(), "P-7"}, {"KdnExternalFileObjectId", "X1"}}, Foreign);
  // Preset with the name of some other document. A caller looping over nodes would otherwise show
  // that name for this one, so both the error and the unchanged string are checked.
  CATUnicodeString usFileName = "previous.CATPart";
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630 ExternalCadFormatAttr",
            Outcome(KDNInfoUtil::GetCatiaFileNameFromPdm(spWithFile, &usFileName, TRUE)));
  EXPECT_EQ("previous.CATPart", Narrow(usFileName));
  // An assembly of the other tool has no file: its part number names it.
  KDNIPdmNode_var spAssembly = Object({{PartNumberAttr(), "P-8"}}, Foreign + AttrXml("kdnnx_is_assembly", "1"));
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetCatiaFileNameFromPdm(spAssembly, &usFileName, TRUE)));
  EXPECT_EQ("P-8.CATProduct", Narrow(usFileName));
  // A CATIA document reads its file-name entry.
  KDNIPdmNode_var spCatia = Object({{FileNameAttr(), "c.CATPart"}}, AttrXml("authoring_tool", "CATIA"));
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetCatiaFileNameFromPdm(spCatia, &usFileName, TRUE)));
  EXPECT_EQ("c.CATPart", Narrow(usFileName));
  // A missing file-name entry fails naming the entry, also with the report
  // flag off; an assembly of the other tool without part number is named
  // by what the read left, and fails.
  for (unsigned char bReport : {0, 1}) {
    SCOPED_TRACE(int(bReport));
    KDNIPdmNode_var spNoName = Object({{PartNumberAttr(), "P-9"}}, AttrXml("authoring_tool", "CATIA"));
    // Set again on each pass, because the check after the call has to see the caller's own text
    // and not a result of an earlier call.
    usFileName = "previous.CATPart";
    EXPECT_EQ("KDNMessageUtil.AttributeNotDefined_1007 " + FileNameAttr(),
              Outcome(KDNInfoUtil::GetCatiaFileNameFromPdm(spNoName, &usFileName, bReport)));
    EXPECT_EQ("previous.CATPart", Narrow(usFileName));
  }
  KDNIPdmNode_var spUnnamed = Object({{"Other", "x"}}, Foreign + AttrXml("kdnnx_is_assembly", "1"));
  EXPECT_EQ("HResultFailedERR_1001 KDNInfoUtil::GetCatiaPartNumberFromPdm",
            Outcome(KDNInfoUtil::GetCatiaFileNameFromPdm(spUnnamed, &usFileName, TRUE)));
  // The string held "previous.CATPart" before this call, so ".CATProduct" shows that the output is
  // written although the call fails: an empty part number plus the extension. A caller must look
  // at the result before using the name.
  EXPECT_EQ(".CATProduct", Narrow(usFileName));
  // The expected failures leave an error behind as the last error, which is cleared here so that
  // it does not reach the next test.
  CATError::CATCleanLastError();
}

// With the CAD-owner check on, a document of another tool has a file only
// when it is no assembly and names an external file object; a CATIA
// document follows its "KdnHasFile" entry.
TEST_F(InfoReadersCadOwnerTest, FilePresenceOfAnotherToolsDocuments) {
  const std::string Foreign = AttrXml("authoring_tool", "OtherCad");
  struct Case {
    const char* name;
    Entries Info;
    std::string Extra;
    int iHasFile;
  };
  // For the other tool's documents "KdnHasFile" has no say in either direction: "false" with an
  // object id still gives 1, and "true" without an id gives 0. Being an assembly outweighs the id,
  // and an empty id counts like none. A CATIA document without the entry is taken to have a file.
  const Case Cases[] = {
      {"foreign with object id", {{"KdnExternalFileObjectId", "X1"}, {"KdnHasFile", "false"}}, Foreign, 1},
      {"foreign assembly", {{"KdnExternalFileObjectId", "X1"}}, Foreign + AttrXml("kdnnx_is_assembly", "1"), 0},
      {"foreign part, empty id", {{"KdnExternalFileObjectId", ""}}, Foreign + AttrXml("kdnnx_is_assembly", "0"), 0},
      {"foreign, no id", {{"KdnHasFile", "true"}}, Foreign, 0},
      {"CATIA, no file", {{"KdnHasFile", "False"}}, AttrXml("authoring_tool", "CATIA"), 0},
      {"CATIA, no entry", {}, AttrXml("authoring_tool", "CATIA"), 1},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    unsigned char bHasFile = 9;
    EXPECT_EQ("ok", Outcome(KDNInfoUtil::PdmDocumentHasFile(Object(c.Info, c.Extra), &bHasFile)));
    EXPECT_EQ(c.iHasFile, bHasFile);
  }
}

TEST_F(InfoReadersSchemaTest, FileObjectInformationOfANode) {
  struct Case {
    const char* value;
    std::string outcome, info, name;
  };
  // The object name is what stands before the last slash, so "A/B/Part" gives "A/B" and not "A".
  // Without a slash the information string has already been delivered when the assertion fails,
  // while the name output is left alone.
  const std::vector<Case> Cases = {
      {"Bracket/CATPart Document", "ok", "Bracket/CATPart Document", "Bracket"},
      // Object names may hold "/"; class names do not.
      {"A/B/Part", "ok", "A/B/Part", "A/B"},
      {"Ärger/Teil", "ok", "Ärger/Teil", "Ärger"},
      {"NoSlash", "AssertionFailedERR_1003 iSlash >= 0", "NoSlash", "untouched"},
  };
  for (const Case& c : Cases) {
    KDNIPdmNode_var spNode = Object({{"KdnPdmFileObjInfo", c.value}});
    CATUnicodeString usInfo = "untouched", usName = "untouched";
    EXPECT_EQ(c.outcome, Outcome(KDNInfoUtil::GetPdmFileObjInfo(spNode, &usInfo, &usName))) << c.value;
    EXPECT_EQ(c.info, Narrow(usInfo)) << c.value;
    EXPECT_EQ(c.name, Narrow(usName)) << c.value;
    // Without the object name asked for, any value will do.
    EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetPdmFileObjInfo(spNode, &usInfo, NULL))) << c.value;
  }
  // A node without the entry fails even when the object name is not asked for. The freedom checked
  // in the loop above concerns the form of the value, not its presence.
  CATUnicodeString usInfo;
  EXPECT_EQ("HResultFailedERR_1001 spIPdmNode->GetKdnInfoAttr",
            Outcome(KDNInfoUtil::GetPdmFileObjInfo(Object({}), &usInfo, NULL)));
}

// The information string computed from a CATIA file name: what the load
// registry is keyed by, and so what the server's "KdnPdmFileObjInfo" of the
// same file object holds.
TEST_F(InfoReadersSchemaTest, FileObjectInformationOfAFileName) {
  // The session maps CATIA document types to PDM class names, and the mapped name becomes the part
  // after the slash: "Bracket.CATPart" has the type "CATPart", "CATPartType" is stored as "CAD
  // Part", so the result is "Bracket/CAD Part". Without these settings the rows that succeed would
  // have no class to name.
  ASSERT_EQ(S_OK, KDNStoreSession({{"CATPartType", "CAD Part"},
                                   {"CATProductType", "CAD Assembly"},
                                   {"CATDrawingType", "CAD Drawing"}}));
  struct Case {
    const char* file;
    std::string outcome, info;
  };
  // The last dot separates name and type, so "Frame.v2" keeps its inner dot. The three failing
  // rows stop at different steps: an extension without a PDM type, no extension to be found, and
  // an empty file name refused at the start. The output stays untouched in each of them.
  const std::vector<Case> Cases = {
      {"Bracket.CATPart", "ok", "Bracket/CAD Part"},
      {"Bike & Co.CATProduct", "ok", "Bike & Co/CAD Assembly"},
      {"Frame.v2.CATDrawing", "ok", "Frame.v2/CAD Drawing"},
      {"Bügel.CATPart", "ok", "Bügel/CAD Part"},
      {"Notes.txt", "HResultFailedERR_1001 KDNPdmSessionUtil::CatDocTypeCatToPdm", "untouched"},
      {"NoDot", "HResultFailedERR_1001 KDNFileUtil::GetFileExtensionFromFileName", "untouched"},
      {"", "AssertionFailedERR_1003 usFileName != \"\"", "untouched"},
  };
  for (const Case& c : Cases) {
    CATUnicodeString usInfo = "untouched";
    const HRESULT hr = KDNInfoUtil::GetPdmFileObjInfo(CATUnicodeString(c.file), &usInfo);
    EXPECT_EQ(c.outcome, Outcome(hr)) << c.file;
    EXPECT_EQ(c.info, Narrow(usInfo)) << c.file;
    kdn_test::ForgetError(hr);
  }
}

// The two entries that name the specific CAD files of a CAD item: the
// attribute sets by file, the file names with their time stamps, and the
// plain file list. A malformed entry is an error, never an entry that is
// not there.
TEST_F(InfoReadersSchemaTest, SpecificCadFilesOfACadItem) {
  struct Case {
    const char* name;
    Entries entries;
    // Each text holds the outcome and then what was delivered, so a failing row also fixes which
    // files were handed over before the failure.
    std::string table, lists;  // "outcome: content"
  };
  // Four levels of separators: "|||" between files, "||" between a file name and its attributes,
  // "|" between attributes and "=" within one. The second file has "kind" before "ts", which shows
  // that the time stamp is found by its name and not by its position.
  const std::string Two = "a.jt||ts=2024-02-01T00:00:00|kind=x|||b.jt||kind=y|ts=2024-02-02T00:00:00";
  // The two readers judge the same entry differently. An empty entry is an empty table but a
  // failure for the lists. The table accepts a file without a time stamp or with an empty one,
  // while the lists need a filled stamp for each file and keep the pairs read before the bad one,
  // as "a.jt@1" shows.
  const std::vector<Case> Cases = {
      {"missing", {}, "fail: ", "fail: "},
      {"empty", {{"KdnSpecificCadFileInfos", ""}}, "ok: ", "fail: "},
      {"two files", {{"KdnSpecificCadFileInfos", Two}}, "ok: a.jt{kind=x ts=2024-02-01T00:00:00} b.jt{kind=y ts=2024-02-02T00:00:00}",
       "ok: a.jt@2024-02-01T00:00:00 b.jt@2024-02-02T00:00:00"},
      {"an empty time stamp", {{"KdnSpecificCadFileInfos", "a.jt||ts=1|||b.jt||ts="}}, "ok: a.jt{ts=1} b.jt{ts=}",
       "AssertionFailedERR_1003 usTimeStamp != \"\": a.jt@1"},
      {"no time stamp", {{"KdnSpecificCadFileInfos", "a.jt||kind=x"}}, "ok: a.jt{kind=x}",
       "HResultFailedERR_1001 KDNHashTableUtil::Find: "},
      {"an entry without attributes", {{"KdnSpecificCadFileInfos", "a.jt||ts=1|||b.jt"}},
       "AssertionFailedERR_1003 FileNameAndInfos.Size() == 2: a.jt{ts=1}", "fail: "},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    KDNIPdmObjNode_var spItem(Object(c.entries));
    CATHashTabKDNHashTableNvSetValue Table(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare, 10);
    HRESULT hr = KDNInfoUtil::GetSpecificCadFileInfosHt(spItem, &Table);
    std::vector<std::string> Sets;
    int iPosition = 0;
    // Next moves the position on and returns NULL at the end. The order of a hash table is not
    // something to rely on, so the sets and the pairs within each set are sorted before they are
    // compared.
    while (KDNHashTableNvSetValue* pSet = Table.Next(iPosition)) {
      CATListValCATUnicodeString Names, Values;
      ASSERT_EQ(S_OK, pSet->GetNvSet(&Names, &Values));
      std::vector<std::string> Pairs;
      for (int i = 1; i <= Names.Size(); i++) Pairs.push_back(Narrow(Names[i]) + "=" + Narrow(Values[i]));
      std::sort(Pairs.begin(), Pairs.end());
      Sets.push_back(Narrow(pSet->GetKey()) + "{" + Joined(Pairs) + "}");
    }
    std::sort(Sets.begin(), Sets.end());
    EXPECT_EQ(c.table, Outcome(hr) + ": " + Joined(Sets));
    kdn_test::ForgetError(hr);
    KDNHashTableUtil::RemoveAll(&Table, TRUE);

    CATListValCATUnicodeString Files, Stamps;
    // Only the file list is given an old item. If the reader did not empty it first, the sizes of
    // the two lists would differ and the old name would turn up in the pairs, also in the rows
    // where the call fails.
    Files.Append("stale");
    hr = KDNInfoUtil::GetSpecificCadFileInfos(spItem, &Files, &Stamps, FALSE);
    std::vector<std::string> Pairs;
    // Bounded by both lists, so lists of different length are reported by the size check that
    // follows instead of being read past the end.
    for (int i = 1; i <= Files.Size() && i <= Stamps.Size(); i++)
      Pairs.push_back(Narrow(Files[i]) + "@" + Narrow(Stamps[i]));
    EXPECT_EQ(Files.Size(), Stamps.Size());
    EXPECT_EQ(c.lists, Outcome(hr) + ": " + Joined(Pairs));
    kdn_test::ForgetError(hr);
  }

  // The plain list refills the caller's table; an empty entry leaves it.
  CATHashTabKDNHashTableStringValue Files(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("old.jt", "0", &Files, TRUE));
  // An empty entry is a success that changes nothing, so "old.jt" is still the one item. A missing
  // entry in the next call is a plain failure. A caller that wants an empty table for an empty
  // entry has to clear it beforehand.
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetSpecificCadFilesHt(Object({{"KdnSpecificCadFiles", ""}}), &Files)));
  EXPECT_EQ(1, Files.Size());
  EXPECT_EQ("fail", Outcome(KDNInfoUtil::GetSpecificCadFilesHt(Object({}), &Files)));
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetSpecificCadFilesHt(
                      Object({{"KdnSpecificCadFiles", "s.CATPart|I1||t.CATPart|I2"}}), &Files)));
  std::vector<std::string> Keys;
  int iPosition = 0;
  while (KDNHashTableStringValue* pValue = Files.Next(iPosition))
    Keys.push_back(Narrow(pValue->GetKey()) + "=" + Narrow(pValue->GetValue()));
  std::sort(Keys.begin(), Keys.end());
  // Here "||" separates the files and a single "|" the file name from its value, one level less
  // than in the attribute sets above. "old.jt" is gone, so a filled entry replaces the content of
  // the table and does not add to it.
  EXPECT_EQ("s.CATPart=I1 t.CATPart=I2", Joined(Keys));
  KDNHashTableUtil::RemoveAll(&Files, TRUE);
}

// ---- single entries ----

TEST_F(InfoReadersSchemaTest, EntryTestsAndGetters) {
  const std::string Revision = Narrow(KDNPdmSessionUtil::GetRevisionAttr());
  const std::string Definition = Narrow(KDNPdmSessionUtil::GetDefinitionAttr());
  // Revision and definition are both present and both empty on purpose, because the two tests
  // below treat an empty entry differently.
  KDNIPdmNode_var spNode = Object({{Revision, ""},
                                   {Definition, ""},
                                   {Narrow(KDNPdmSessionUtil::GetDescriptionReferenceAttr()), "{one}{}{three}"},
                                   {"KdnHasFile", "False"}});
  unsigned char bDefined = 9;
  // An empty revision counts as not defined, whereas for the definition it is enough that the
  // entry is there. Sharing one implementation between the two tests would change one of the
  // answers.
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::CatiaRevisionFromPdmIsDefined(spNode, &bDefined)));
  EXPECT_EQ(0, bDefined);
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::CatiaDefinitionFromPdmIsDefined(spNode, &bDefined)));
  EXPECT_EQ(1, bDefined);
  CATUnicodeString usValue = "untouched";
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetCatiaRevisionFromPdm(spNode, &usValue)));
  EXPECT_EQ("", Narrow(usValue));
  // The items in braces become lines, and an empty item stays as an empty line: "{one}{}{three}"
  // is read as "one", a blank line and "three".
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetCatiaReferenceDescriptionFromPdm(spNode, &usValue)));
  EXPECT_EQ("one\n\nthree", Narrow(usValue));
  usValue = "untouched";
  EXPECT_EQ("HResultFailedERR_1001 spIPdmNode->GetKdnInfoAttr",
            Outcome(KDNInfoUtil::GetKdnRelationKey(spNode, &usValue)));
  EXPECT_EQ("untouched", Narrow(usValue));
  // A missing checksum is a success that leaves the output alone, unlike the missing relation key
  // just before, which is an error. The caller cannot tell a missing checksum from the result and
  // has to preset the string.
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetFileChecksumFromPdm(spNode, &usValue)));
  EXPECT_EQ("untouched", Narrow(usValue));
  unsigned char bHasFile = 9;
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::PdmDocumentHasFile(spNode, &bHasFile)));
  EXPECT_EQ(0, bHasFile);
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::PdmDocumentHasFile(Object({}), &bHasFile)));
  EXPECT_EQ(1, bHasFile);
  // Only a false word says "no file"; any other text, also an empty one,
  // counts as a file. The outdated flag reads the true words alone.
  const std::vector<std::pair<const char*, int>> HasFileWords = {
      {"false", 0}, {"False", 0}, {"FALSE", 0}, {"0", 0}, {"true", 1}, {"1", 1}, {"no", 1}, {"", 1}};
  for (const auto& w : HasFileWords) {
    bHasFile = 9;
    EXPECT_EQ("ok", Outcome(KDNInfoUtil::PdmDocumentHasFile(Object({{"KdnHasFile", w.first}}), &bHasFile)));
    EXPECT_EQ(w.second, bHasFile) << "KdnHasFile '" << w.first << "'";
  }
  // The reading leans the other way here: "yes" and the empty text give 0, so an unknown word does
  // not mark a node as outdated.
  const std::vector<std::pair<const char*, int>> OutdatedWords = {
      {"true", 1}, {"True", 1}, {"TRUE", 1}, {"1", 1}, {"yes", 0}, {"false", 0}, {"", 0}};
  for (const auto& w : OutdatedWords) {
    unsigned char bFlag = 9;
    EXPECT_EQ("ok", Outcome(KDNInfoUtil::IsOutdatedFlagSet(Object({{"KdnOutdated", w.first}}), &bFlag)));
    EXPECT_EQ(w.second, bFlag) << "KdnOutdated '" << w.first << "'";
  }

  // The outdated flag is written and read back; missing reads as false.
  unsigned char bOutdated = 9;
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::IsOutdatedFlagSet(spNode, &bOutdated)));
  EXPECT_EQ(0, bOutdated);
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::SetOutdatedFlag(TRUE, &spNode)));
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::IsOutdatedFlagSet(spNode, &bOutdated)));
  EXPECT_EQ(1, bOutdated);

  // So is the download mark.
  KDNIPdmObjNode_var spIPdmObjNode = spNode;
  unsigned char bDownloaded = 9;
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetDownloadedAttribute(spIPdmObjNode, &bDownloaded)));
  EXPECT_EQ(0, bDownloaded);
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::SetDownloadedAttribute(TRUE, &spIPdmObjNode)));
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetDownloadedAttribute(spIPdmObjNode, &bDownloaded)));
  EXPECT_EQ(1, bDownloaded);

  // A node without any information attribute: the entry test fails rather
  // than calling the entry not defined; the flags read as their defaults.
  CATBaseUnknown_var spBare = MakeObject("BARE", "Component", "");
  m_Nodes.push_back(spBare);
  KDNIPdmNode_var spIBare(spBare);
  bDefined = 9;
  EXPECT_EQ("HResultFailedERR_1001 spIPdmNode->GetKdnInfoAttr",
            Outcome(KDNInfoUtil::KdnInfoAttributeIsDefined(spIBare, "KdnVersion", &bDefined, TRUE)));
  // The flag is not written on failure, so a caller that ignores the result would go on with
  // whatever value the variable had.
  EXPECT_EQ(9, bDefined);
  bOutdated = 9;
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::IsOutdatedFlagSet(spIBare, &bOutdated)));
  EXPECT_EQ(0, bOutdated);
  bHasFile = 9;
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::PdmDocumentHasFile(spIBare, &bHasFile)));
  EXPECT_EQ(1, bHasFile);
  // Reading the flags tolerates a node without the information attribute, but writing needs it.
  // The read that follows still gives 0, so the refused write leaves no trace.
  EXPECT_NE("ok", Outcome(KDNInfoUtil::SetOutdatedFlag(TRUE, &spIBare))) << "the attribute is not created";
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::IsOutdatedFlagSet(spIBare, &bOutdated)));
  EXPECT_EQ(0, bOutdated);
}

// The version information a node's menus, the version-information command and
// the newest-file commands show: the object is the latest version when the
// server names no other latest version (or the same, compared exactly).
// A session without CATIA-specific names reads the "Cad..." entries; the
// "Catia..." entries of the same node are not looked at.
TEST_F(InfoReadersSchemaTest, EntryTestsAndGettersFollowTheSessionsNaming) {
  // Settings left from before could decide the naming, so the session is emptied first and then
  // holds nothing but the one switch this test is about.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseCatiaSpecificAttributes", "false"}}));
  // The "Catia..." entries all carry a value that is not expected anywhere, so a reader using the
  // wrong name is noticed. There is no "CadPartNumber" and no "CadInstanceDescription", hence the
  // 0 expected for those two although their "Catia..." counterparts are filled.
  KDNIPdmNode_var spNode = Object({{"CatiaDefinition", "catia"},
                                   {"CatiaNomenclature", "catia"},
                                   {"CatiaRevision", "catia"},
                                   {"CatiaPartNumber", "catia"},
                                   {"CatiaDescriptionReference", "{catia}"},
                                   {"CatiaInstanceDescription", "catia"},
                                   {"CadDefinition", "Def"},
                                   {"CadNomenclature", "Nom"},
                                   {"CadRevision", "B"},
                                   {"CadDescriptionReference", "{Line 1}{Line 2}"}});
  using IsDefinedFn = HRESULT (*)(const KDNIPdmNode_var&, unsigned char*);
  // The tests and getters share one signature each, so a table of function pointers runs them all
  // through the same checks on the same node.
  const struct {
    const char* pcName;
    IsDefinedFn pfnIsDefined;
    int iDefined;
  } Tests[] = {
      {"definition", KDNInfoUtil::CatiaDefinitionFromPdmIsDefined, 1},
      {"nomenclature", KDNInfoUtil::CatiaNomenclatureFromPdmIsDefined, 1},
      {"revision", KDNInfoUtil::CatiaRevisionFromPdmIsDefined, 1},
      {"reference description", KDNInfoUtil::CatiaReferenceDescriptionFromPdmIsDefined, 1},
      {"part number", KDNInfoUtil::CatiaPartNumberFromPdmIsDefined, 0},
      {"instance description", KDNInfoUtil::CatiaInstanceDescriptionFromPdmIsDefined, 0},
  };
  for (const auto& t : Tests) {
    unsigned char bDefined = 9;
    EXPECT_EQ("ok", Outcome(t.pfnIsDefined(spNode, &bDefined))) << t.pcName;
    EXPECT_EQ(t.iDefined, bDefined) << t.pcName;
  }
  using GetterFn = HRESULT (*)(const KDNIPdmNode_var&, CATUnicodeString*);
  const struct {
    const char* pcName;
    GetterFn pfnGet;
    const char* pcValue;
  } Getters[] = {
      {"definition", KDNInfoUtil::GetCatiaDefinitionFromPdm, "Def"},
      {"nomenclature", KDNInfoUtil::GetCatiaNomenclatureFromPdm, "Nom"},
      {"revision", KDNInfoUtil::GetCatiaRevisionFromPdm, "B"},
      {"reference description", KDNInfoUtil::GetCatiaReferenceDescriptionFromPdm, "Line 1\nLine 2"},
  };
  for (const auto& g : Getters) {
    CATUnicodeString usValue = "untouched";
    EXPECT_EQ("ok", Outcome(g.pfnGet(spNode, &usValue))) << g.pcName;
    EXPECT_EQ(g.pcValue, Narrow(usValue)) << g.pcName;
  }
  // The naming is a session-wide setting. Left in place, it would make later tests read the
  // "Cad..." entries.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

TEST_F(InfoReadersSchemaTest, VersionInformationAsTable) {
  struct Row {
    // The expectations are texts so that the flags can be compared in three states: "0", "1", and
    // "9" for a flag the reader did not write.
    Entries Info;
    std::string Outcome, IsLatest, IsFinalized, Version, Latest, FileVersion;
  } const Rows[] = {
      {{{"KdnHasVersion", "A"}, {"KdnHasLatestVersion", "B"}, {"KdnHasFileVersion", "3"}, {"KdnIsFinalized", "true"}},
       "ok", "0", "1", "A", "B", "3"},
      {{{"KdnHasVersion", "A"}}, "ok", "1", "9", "A", "A", ""},
      {{{"KdnHasVersion", "A"}, {"KdnHasLatestVersion", ""}, {"KdnIsFinalized", "False"}},
       "ok", "1", "0", "A", "A", ""},
      {{{"KdnHasVersion", "A"}, {"KdnHasLatestVersion", "A"}}, "ok", "1", "9", "A", "A", ""},
      {{{"KdnHasVersion", "a"}, {"KdnHasLatestVersion", "A"}}, "ok", "0", "9", "a", "A", ""},
      // Without a version nothing but the finalized flag is written.
      {{{"KdnHasLatestVersion", "B"}, {"KdnIsFinalized", "1"}}, "HResultFailedERR_1001 spIPdmNode->GetKdnInfoAttr", "9",
       "1", "untouched", "untouched", "untouched"},
  };
  for (const Row& R : Rows) {
    unsigned char bIsLatest = 9, bIsFinalized = 9;
    CATUnicodeString usVersion = "untouched", usLatest = "untouched", usFileVersion = "untouched";
    const std::string Got = Outcome(KDNInfoUtil::GetPdmVersionInfo(Object(R.Info), &bIsLatest, &bIsFinalized,
                                                                   &usVersion, &usLatest, &usFileVersion));
    // The row is named by the value of its first entry. The check for an empty list keeps a later
    // row without entries from reading an element that is not there.
    const std::string Case = R.Info.empty() ? "" : R.Info[0].second;
    EXPECT_EQ(R.Outcome, Got) << Case;
    EXPECT_EQ(R.IsLatest, std::to_string(bIsLatest)) << Case << " " << R.Outcome;
    EXPECT_EQ(R.IsFinalized, std::to_string(bIsFinalized)) << Case << " " << R.Outcome;
    EXPECT_EQ(R.Version, Narrow(usVersion)) << R.Outcome;
    EXPECT_EQ(R.Latest, Narrow(usLatest)) << R.Outcome;
    EXPECT_EQ(R.FileVersion, Narrow(usFileVersion)) << R.Outcome;
  }
  // Only the outs asked for are written.
  CATUnicodeString usLatest;
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetPdmVersionInfo(Object({{"KdnHasVersion", "C"}}), NULL, NULL, NULL, &usLatest,
                                                         NULL)));
  EXPECT_EQ("C", Narrow(usLatest));
}

// The previous generation's part number, file name and version are each read
// only when asked for, a missing one leaving its out alone; the version of the
// node itself is a plain failure when the server sent none.
TEST_F(InfoReadersSchemaTest, PreviousGenerationAndVersion) {
  // The file name is there but not asked for in the first call, and the version is there but
  // empty. An empty entry overwrites the output with "", which is how it can be told apart from a
  // missing one, where "untouched" stays.
  KDNIPdmNode_var spNode =
      Object({{"KdnPrevGenPartNumber", "PN-7"}, {"KdnPrevGenVersion", ""}, {"KdnVersion", "4"},
              {"KdnPrevGenFileName", "x"}});
  KDNIPdmNode_var spSparse = Object({{"KdnPrevGenPartNumber", "PN-8"}});
  CATUnicodeString usPartNumber = "untouched", usFileName = "untouched", usVersion = "untouched";
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetPrevGenInfo(KDNIPdmObjNode_var(spNode), &usPartNumber, NULL, &usVersion)));
  EXPECT_EQ("PN-7", Narrow(usPartNumber));
  EXPECT_EQ("", Narrow(usVersion));
  // Reset, because the call above has written "" to it and the next check is about an output that
  // is left alone.
  usVersion = "untouched";
  EXPECT_EQ("ok",
            Outcome(KDNInfoUtil::GetPrevGenInfo(KDNIPdmObjNode_var(spSparse), &usPartNumber, &usFileName, &usVersion)));
  EXPECT_EQ("PN-8", Narrow(usPartNumber));
  EXPECT_EQ("untouched", Narrow(usFileName));
  EXPECT_EQ("untouched", Narrow(usVersion));
  const std::string NullNode = Outcome(KDNInfoUtil::GetPrevGenInfo(KDNIPdmObjNode_var(), &usPartNumber, NULL, NULL));
  // rfind with start position 0 finds the code only at the very beginning, so this compares the
  // kind of error and leaves the rest of the message open. The full text is shown if the check
  // fails.
  EXPECT_EQ(0u, NullNode.rfind("NoInterfaceERR_1002", 0)) << NullNode;

  CATUnicodeString usKdnVersion = "untouched";
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetKdnVersion(spNode, &usKdnVersion)));
  EXPECT_EQ("4", Narrow(usKdnVersion));
  usKdnVersion = "untouched";
  EXPECT_EQ("HResultFailedERR_1001 spIPdmNode->GetKdnInfoAttr",
            Outcome(KDNInfoUtil::GetKdnVersion(spSparse, &usKdnVersion)));
  EXPECT_EQ("untouched", Narrow(usKdnVersion));
}

TEST_F(InfoReadersSchemaTest, PartTypeLeavesTheCallersPendingErrorAlone) {
  // An error is raised before the call, as if the caller were about to return it. Looking up an
  // entry that does not exist must not replace that error, so its text is read again through
  // hrPending after the call.
  const HRESULT hrPending = KDNErrorUtil::AssertionFailedReturn("pending", __FILE__, __LINE__);
  CATUnicodeString usPartType = "untouched";
  // A missing part type is no failure: the call succeeds and writes "", unlike the readers that
  // leave the output alone.
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetKdnPartType(Object({}), &usPartType)));
  EXPECT_EQ("", Narrow(usPartType));
  EXPECT_EQ("AssertionFailedERR_1003 pending", Outcome(hrPending));
}

// ---- multi-quantity relations ----

TEST_F(InfoReadersSchemaTest, MultiQuantityRelationsAsTable) {
  struct Case {
    const char* name;
    Entries entries;
    std::string outcome, flag, names, indices;
  };
  // Names and indices must both be there for a relation to count as multi-quantity; one of them
  // alone gives flag 0 and success. An empty name is built from base name, "#" and the index text,
  // so "{2}" gives "Bolt#2" and "{2abc}" gives "Bolt#2abc" although the index itself is read as 2.
  // Lists that do not match or cannot be read fail with flag 1 and deliver nothing.
  const std::vector<Case> Cases = {
      {"indices only", {{IndicesAttr(), "{1}"}}, "ok", "0", "", ""},
      {"names only", {{NamesAttr(), "{A}"}}, "ok", "0", "", ""},
      {"generated name",
       {{NamesAttr(), "{Bolt.1}{}{Bolt.3}"}, {IndicesAttr(), "{1}{2}{3}"}, {NameAttr(), "Bolt"}},
       "ok", "1", "Bolt.1|Bolt#2|Bolt.3", "1|2|3"},
      {"no base name", {{NamesAttr(), "{Bolt.1}{}"}, {IndicesAttr(), "{1}{2}"}}, "ok", "1", "Bolt.1|#2", "1|2"},
      {"non-ASCII", {{NamesAttr(), "{Schraube.1}{Écrou.2}"}, {IndicesAttr(), "{4}{ 9 }"}}, "ok", "1",
       "Schraube.1|Écrou.2", "4|9"},
      {"empty entries", {{NamesAttr(), ""}, {IndicesAttr(), ""}}, "fail", "1", "", ""},
      {"index not a number", {{NamesAttr(), "{A}{}{C}"}, {IndicesAttr(), "{1}{x}{3}"}}, "fail", "1", "", ""},
      {"index with trailing text", {{NamesAttr(), "{A}{}"}, {IndicesAttr(), "{1}{2abc}"}, {NameAttr(), "Bolt"}}, "ok",
       "1", "A|Bolt#2abc", "1|2"},
      {"more names than indices", {{NamesAttr(), "{A}{B}{C}"}, {IndicesAttr(), "{1}{2}"}}, "fail", "1", "", ""},
      {"more indices than names", {{NamesAttr(), "{A}"}, {IndicesAttr(), "{1}{2}"}}, "fail", "1", "", ""},
  };
  for (const Case& c : Cases) {
    KDNIPdmRelNode_var spRel(Relation(c.entries));
    unsigned char bFlag = 9;
    CATListValCATUnicodeString Names;
    CATRawCollint Indices;
    const HRESULT hr = KDNInfoUtil::IsMultiQuantityRelation(spRel, &bFlag, &Names, NULL, &Indices, NULL);
    EXPECT_EQ(c.outcome, Outcome(hr)) << c.name;
    EXPECT_EQ(c.flag, std::to_string(bFlag)) << c.name;
    EXPECT_EQ(c.names, Join(Names)) << c.name;
    EXPECT_EQ(c.indices, Join(Indices)) << c.name;
    // The flag alone is answered from the cache, also for an unusable
    // relation.
    bFlag = 9;
    // With no list asked for, the call succeeds even where the one before failed, and it gives the
    // same flag. A flag of 1 therefore does not promise that the names and indices can be read.
    EXPECT_EQ("ok", Outcome(KDNInfoUtil::IsMultiQuantityRelation(spRel, &bFlag, NULL, NULL, NULL, NULL))) << c.name;
    EXPECT_EQ(c.flag, std::to_string(bFlag)) << c.name;
  }
}

TEST_F(InfoReadersSchemaTest, OriginalNamesNeverReadPastTheNames) {
  // Empty original names are completed in the same way as instance names, but from the base of the
  // original names: the first item is empty and has index 1, which gives "O#1".
  KDNIPdmRelNode_var spRel(Relation(
      {{NamesAttr(), "{A}{B}"}, {IndicesAttr(), "{1}{2}"}, {OrigNamesAttr(), "{}{O.2}"}, {OrigNameAttr(), "O"}}));
  unsigned char bFlag = 0;
  CATListValCATUnicodeString OrigNames;
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::IsMultiQuantityRelation(spRel, &bFlag, NULL, &OrigNames, NULL, NULL)));
  EXPECT_EQ("O#1|O.2", Join(OrigNames));
  // One name, two indices, two original names: the relation is not usable
  // and nothing is read beyond the one name.
  KDNIPdmRelNode_var spShort(
      Relation({{NamesAttr(), "{A}"}, {IndicesAttr(), "{1}{2}"}, {OrigNamesAttr(), "{}{}"}, {OrigNameAttr(), "O"}}));
  // Emptied so that the names of the first relation cannot be mistaken for something the second
  // one delivered.
  OrigNames.RemoveAll();
  EXPECT_EQ("fail", Outcome(KDNInfoUtil::IsMultiQuantityRelation(spShort, &bFlag, NULL, &OrigNames, NULL, NULL)));
  EXPECT_EQ("", Join(OrigNames));
}

TEST_F(InfoReadersSchemaTest, InstanceNameReadersOfBothKinds) {
  KDNIPdmNode_var spMulti = Relation({{NamesAttr(), "{Bolt.1}{Bolt.3}"}, {IndicesAttr(), "{1}{3}"}});
  KDNIPdmNode_var spSingle = Relation({{NameAttr(), "Nut.1"}});
  CATListValCATUnicodeString Names;
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetCatiaInstanceNameListFromPdm(spMulti, &Names)));
  EXPECT_EQ("Bolt.1|Bolt.3", Join(Names));
  // The list still holds the two names of the first relation. The single name expected afterwards
  // shows that the reader replaces the content and does not append to it.
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetCatiaInstanceNameListFromPdm(spSingle, &Names)));
  EXPECT_EQ("Nut.1", Join(Names));
  struct Probe {
    KDNIPdmNode_var node;
    const char* name;
    int used;
  };
  // Names are compared exactly: "bolt.1" differs from "Bolt.1" in case alone and is not found.
  // "Bolt#1" has the form of a generated name, but the instance with index 1 has a name of its
  // own, so no name is generated for it.
  const std::vector<Probe> Probes = {{spMulti, "Bolt.1", 1}, {spMulti, "bolt.1", 0}, {spMulti, "Bolt#1", 0},
                                     {spSingle, "Nut.1", 1}, {spSingle, "Nut.2", 0}};
  for (const Probe& p : Probes) {
    unsigned char bUsed = 9;
    EXPECT_EQ("ok", Outcome(KDNInfoUtil::CatiaInstanceNameIsUsedInRelation(p.node, p.name, &bUsed))) << p.name;
    EXPECT_EQ(p.used, bUsed) << p.name;
  }
  CATListValCATUnicodeString Indices;
  // A single relation has no index list of its own and still gives one item, so its index list and
  // its name list both have one element.
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetMatrixIndexListFromPdm(spSingle, &Indices)));
  EXPECT_EQ(1, Indices.Size());
}

// A relation is judged once per user action: an entry changed later in the
// action is seen only once the action index moves on.
TEST_F(InfoReadersSchemaTest, MultiQuantityAnswersHoldForOneAction) {
  KDNIPdmNode_var spRel = Relation({{NamesAttr(), "{A.1}{B.1}"}, {IndicesAttr(), "{1}{2}"}});
  CATListValCATUnicodeString Names;
  ASSERT_EQ("ok", Outcome(KDNInfoUtil::GetCatiaInstanceNameListFromPdm(spRel, &Names)));
  EXPECT_EQ("A.1|B.1", Join(Names));
  // The entry on the node is changed at once, but the names read next are the ones kept for this
  // action. Code that writes these entries and needs the new names must first move the action
  // index on.
  ASSERT_EQ(S_OK, spRel->SetKdnInfoAttr(KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr(), "{C.1}{D.1}"));
  ASSERT_EQ("ok", Outcome(KDNInfoUtil::GetCatiaInstanceNameListFromPdm(spRel, &Names)));
  EXPECT_EQ("A.1|B.1", Join(Names));
  KDNGlobVarsUtil::IncActionIndex();
  ASSERT_EQ("ok", Outcome(KDNInfoUtil::GetCatiaInstanceNameListFromPdm(spRel, &Names)));
  EXPECT_EQ("C.1|D.1", Join(Names));

  // The description and the activation of a multi-quantity relation are its
  // list entries as stored; a single one has its plain entries.
  const std::string DescrsAttr = Narrow(KDNPdmSessionUtil::GetInstDescrNamesKdnInfoAttr());
  const std::string DescrAttr = Narrow(KDNPdmSessionUtil::GetInstDescrNameKdnInfoAttr());
  const std::string StatesAttr = Narrow(KDNPdmSessionUtil::GetActivateBomStatesKdnInfoAttr());
  const std::string StateAttr = Narrow(KDNPdmSessionUtil::GetActivateBomStateKdnInfoAttr());
  // The list entry and the plain entry carry different values, so the result shows which of the
  // two was read.
  KDNIPdmNode_var spMulti =
      Relation({{NamesAttr(), "{A.1}"}, {IndicesAttr(), "{1}"}, {DescrsAttr, "{left}"}, {DescrAttr, "one"},
                {StatesAttr, "{true}"}, {StateAttr, "false"}});
  // The list of descriptions alone does not make this a multi-quantity relation, because names and
  // indices are missing. The plain entry "one" is read and "{left}" is passed over.
  KDNIPdmNode_var spSingle = Relation({{DescrsAttr, "{left}"}, {DescrAttr, "one"}, {StateAttr, "false"}});
  CATUnicodeString usText;
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetCatiaInstanceDescriptionFromPdm(spMulti, &usText)));
  EXPECT_EQ("{left}", Narrow(usText));
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetActivateInBomFromPdm(spMulti, &usText)));
  EXPECT_EQ("{true}", Narrow(usText));
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetCatiaInstanceDescriptionFromPdm(spSingle, &usText)));
  EXPECT_EQ("one", Narrow(usText));
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetActivateInBomFromPdm(spSingle, &usText)));
  EXPECT_EQ("false", Narrow(usText));
  KDNIPdmNode_var spBare = Relation({{NameAttr(), "N.1"}});
  usText = "kept";
  EXPECT_EQ("fail", Outcome(KDNInfoUtil::GetCatiaInstanceDescriptionFromPdm(spBare, &usText)));
  EXPECT_EQ("kept", Narrow(usText));
  // With a relation of its own for each instance, a multi-quantity relation
  // reads the plain entries too.
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseSeparateRelationsForInstances", "true"}, {"UseBomPartStructure", "true"}}));
  KDNIPdmNode_var spSeparate =
      Relation({{NamesAttr(), "{A.1}"},
                {IndicesAttr(), "{1}"},
                {Narrow(KDNPdmSessionUtil::GetInstDescrNamesKdnInfoAttr()), "{left}"},
                {Narrow(KDNPdmSessionUtil::GetInstDescrNameKdnInfoAttr()), "one"},
                {StatesAttr, "{true}"},
                {StateAttr, "false"}});
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetCatiaInstanceDescriptionFromPdm(spSeparate, &usText)));
  EXPECT_EQ("one", Narrow(usText));
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetActivateInBomFromPdm(spSeparate, &usText)));
  EXPECT_EQ("false", Narrow(usText));
  // The settings are taken away here because the rest of this test expects the list entries of a
  // multi-quantity relation to be used again.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();

  // Whether the instance name is defined, and the original names, of both
  // kinds: a single relation reads its plain entries.
  KDNIPdmNode_var spNamed = Relation({{NameAttr(), "N.1"}, {OrigNameAttr(), "O.1"}});
  KDNIPdmNode_var spNoName = Relation({{NameAttr(), ""}});
  KDNIPdmNode_var spOrigMulti =
      Relation({{NamesAttr(), "{A.1}{B.1}"}, {IndicesAttr(), "{1}{2}"}, {OrigNamesAttr(), "{OA.1}{}"}, {OrigNameAttr(), "O"}});
  struct Defined {
    KDNIPdmNode_var node;
    int defined;
  } DefinedRows[] = {{spNamed, 1}, {spNoName, 0}, {spMulti, 1}, {spBare, 1}};
  for (const Defined& d : DefinedRows) {
    unsigned char bDefined = 9;
    EXPECT_EQ("ok", Outcome(KDNInfoUtil::CatiaInstanceNameFromPdmIsDefined(d.node, &bDefined)));
    EXPECT_EQ(d.defined, bDefined);
  }
  CATListValCATUnicodeString OrigNames;
  // The old item must be gone after the first call, which shows that this reader replaces the
  // content of the list as well.
  OrigNames.Append("old");
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetOrigCatiaInstanceNameListFromPdm(spNamed, &OrigNames)));
  EXPECT_EQ("O.1", Join(OrigNames));
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetOrigCatiaInstanceNameListFromPdm(spOrigMulti, &OrigNames)));
  EXPECT_EQ("OA.1|O#2", Join(OrigNames));
  EXPECT_NE("ok", Outcome(KDNInfoUtil::GetOrigCatiaInstanceNameListFromPdm(spNoName, &OrigNames)));
  // For a single relation the new original name is seen in the same action, without moving the
  // action index on, unlike the changed name list at the start of this test.
  ASSERT_EQ("ok", Outcome(KDNInfoUtil::SetOrigCatiaInstanceNameFromPdm(spNoName, "Set.1")));
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetOrigCatiaInstanceNameListFromPdm(spNoName, &OrigNames)));
  EXPECT_EQ("Set.1", Join(OrigNames));
  // An empty original name is refused when it is set, in line with the reader, which failed above
  // for a relation without one.
  EXPECT_NE("ok", Outcome(KDNInfoUtil::SetOrigCatiaInstanceNameFromPdm(spNoName, "")));

  // A name table of a relation with an unnamed instance is refused; the
  // question whether a name is in use still has its answer, and the
  // generated name of the unnamed instance counts as used.
  KDNIPdmNode_var spUnnamed = Relation({{NamesAttr(), "{A.1}{}"}, {IndicesAttr(), "{1}{2}"}, {NameAttr(), "B"}});
  CATHashTabKDNHashTableStringValue LocalNamesHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
  unsigned char bFlag = 0;
  EXPECT_EQ(kdn_test::kAssertionFailed + "LocalInstanceNames[iLI] != \"\"",
            Outcome(KDNInfoUtil::IsMultiQuantityRelation(KDNIPdmRelNode_var(spUnnamed), &bFlag, NULL, NULL, NULL,
                                                         &LocalNamesHt)));
  KDNHashTableUtil::RemoveAll(&LocalNamesHt, TRUE);
  // The empty text is not in use although the stored list has an empty item, and neither is the
  // bare base name "B". What counts are the names after completion: "A.1" and "B#2".
  const std::vector<std::pair<const char*, int>> UnnamedProbes = {{"A.1", 1}, {"B#2", 1}, {"", 0}, {"B", 0}};
  for (const auto& p : UnnamedProbes) {
    unsigned char bUsed = 9;
    EXPECT_EQ("ok", Outcome(KDNInfoUtil::CatiaInstanceNameIsUsedInRelation(spUnnamed, p.first, &bUsed))) << p.first;
    EXPECT_EQ(p.second, bUsed) << p.first;
  }
}

// ---- placements ----

namespace {

// In the order of kElements, with "1" at indices 0, 5, 10 and 15. The exact texts matter, because
// a placement counts as never saved by its texts and not by its numbers.
const std::vector<std::string> kIdentityTexts = {"1", "0", "0", "0", "0", "1", "0", "0",
                                                 "0", "0", "1", "0", "0", "0", "0", "1"};

// iElement is the zero-based index into kElements and has to lie within the list. The list is
// passed by value, so kIdentityTexts stays unchanged and calls can be nested.
std::vector<std::string> WithText(std::vector<std::string> iTexts, int iElement, const std::string& iText) {
  iTexts[iElement] = iText;
  return iTexts;
}

}  // namespace

TEST_F(InfoReadersSchemaTest, SingleQuantityPlacementsAsTable) {
  // Indices 12 to 14 are elements 41 to 43, the translation row, which ends up in the last three
  // of the twelve coefficients.
  const std::vector<std::string> Moved = WithText(WithText(WithText(kIdentityTexts, 12, "10"), 13, "20"), 14, "30");
  struct Case {
    const char* name;
    Entries entries;
    std::string outcome, coefficients;
    int neverSaved;
  };
  // The unit factor is applied to the translation alone: 10 times 1000 gives 10000 while the
  // rotation stays at 1. A factor that is empty, zero or no number is treated as 1. A missing or
  // empty element 11 means "never saved" and gives the identity, and so do the exact identity
  // texts, but "1.0" counts as saved. Once element 11 has a text, the other elements must be there
  // and be finite numbers.
  const std::vector<Case> Cases = {
      {"no element 11", {{UnitAttr(), "1000"}}, "ok", "1 0 0 0 1 0 0 0 1 0 0 0", 1},
      {"empty element 11", Plus(MatrixEntries(WithText(kIdentityTexts, 0, "")), {}), "ok", "1 0 0 0 1 0 0 0 1 0 0 0",
       1},
      {"identity texts", MatrixEntries(kIdentityTexts), "ok", "1 0 0 0 1 0 0 0 1 0 0 0", 1},
      {"1.0 is saved", MatrixEntries(WithText(kIdentityTexts, 0, "1.0")), "ok", "1 0 0 0 1 0 0 0 1 0 0 0", 0},
      {"unit factor", Plus(MatrixEntries(Moved), {{UnitAttr(), "1000"}}), "ok",
       "1 0 0 0 1 0 0 0 1 10000 20000 30000", 0},
      {"fractional unit factor", Plus(MatrixEntries(Moved), {{UnitAttr(), "0.001"}}), "ok",
       "1 0 0 0 1 0 0 0 1 0.01 0.02 0.03", 0},
      {"unit factor not a number", Plus(MatrixEntries(Moved), {{UnitAttr(), "abc"}}), "ok",
       "1 0 0 0 1 0 0 0 1 10 20 30", 0},
      {"zero unit factor", Plus(MatrixEntries(Moved), {{UnitAttr(), "0"}}), "ok", "1 0 0 0 1 0 0 0 1 10 20 30", 0},
      {"empty unit factor", Plus(MatrixEntries(Moved), {{UnitAttr(), ""}}), "ok", "1 0 0 0 1 0 0 0 1 10 20 30", 0},
      {"element 11 not a number", MatrixEntries(WithText(kIdentityTexts, 0, "abc")), "fail", "", 1},
      {"element 11 only", MatrixEntries({"1"}), "HResultFailedERR_1001 spIPdmNode->GetKdnInfoAttr", "", 1},
      {"element 22 not a number", MatrixEntries(WithText(kIdentityTexts, 5, "abc")), "fail", "", 1},
      {"element 22 nan", MatrixEntries(WithText(kIdentityTexts, 5, "nan")), "fail", "", 1},
      {"element 22 inf", MatrixEntries(WithText(kIdentityTexts, 5, "-inf")), "fail", "", 1},
      {"element 32 missing", MatrixEntries({"1", "0", "0", "0", "0", "1", "0", "0", "0"}),
       "HResultFailedERR_1001 spIPdmNode->GetKdnInfoAttr", "", 1},
  };
  for (const Case& c : Cases) {
    KDNIPdmNode_var spRel = Relation(c.entries);
    double Matrix[12] = {0};
    unsigned char bNeverSaved = 9;
    const HRESULT hr = KDNInfoUtil::GetCatiaMatrixFromPdm(spRel, Matrix, &bNeverSaved);
    EXPECT_EQ(c.outcome, Outcome(hr)) << c.name;
    // The coefficients are compared after success only; after a failure the content of the array
    // is not fixed by this table. The flag is compared in both cases.
    if (SUCCEEDED(hr)) EXPECT_EQ(c.coefficients, Coefficients(Matrix)) << c.name;
    EXPECT_EQ(c.neverSaved, bNeverSaved) << c.name;
  }
}

TEST_F(InfoReadersSchemaTest, SingleQuantityCoefficientsAreTheNumberReadersValuesBitForBit) {
  // The PDM element of each CATIA coefficient; one text per coefficient, the
  // one-digit texts among texts the general reader must see.
  const int kElementOf[12] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14};
  // The first row mixes plain digits with signs, blanks, leading zeros and an exponent, so a
  // shortcut for one-digit texts must hand over exactly where the text is more than one digit. The
  // second row is the identity with a translation.
  const std::vector<std::vector<std::string>> Rows = {
      {"0", "7", "9", "-0", " 1", "1 ", "00", "0.5", "-1", "1e0", "3", "+2"},
      {"1", "0", "0", "0", "1", "0", "0", "0", "1", "8", "0.1", "123456.7890123456"},
  };
  for (const std::vector<std::string>& Texts : Rows) {
    std::vector<std::string> All = kIdentityTexts;
    for (int c = 0; c < 12; c++) All[static_cast<size_t>(kElementOf[c])] = Texts[static_cast<size_t>(c)];
    KDNIPdmNode_var spRel = Relation(MatrixEntries(All));
    double Matrix[12] = {0};
    unsigned char bNeverSaved = 9;
    ASSERT_EQ("ok", Outcome(KDNInfoUtil::GetCatiaMatrixFromPdm(spRel, Matrix, &bNeverSaved))) << Texts[0];
    bool bIdentityTexts = true;
    for (int c = 0; c < 12; c++) {
      double dExpected = -1;
      ASSERT_EQ(1, KDNStringUtil::ReadFiniteNumber(CATUnicodeString(Texts[static_cast<size_t>(c)].c_str()), &dExpected));
      // Compared as memory because == would take "-0" and "0" for the same value and accept a
      // reader that loses the sign.
      EXPECT_EQ(0, std::memcmp(&dExpected, &Matrix[c], sizeof(double))) << "coefficient " << c << " '" << Texts[c] << "'";
      // The expected flag is worked out from the texts as well: one text that differs from the
      // identity, such as "8" for element 41, is enough to make the placement a saved one.
      if (Texts[static_cast<size_t>(c)] != kIdentityTexts[static_cast<size_t>(kElementOf[c])]) bIdentityTexts = false;
    }
    EXPECT_EQ(bIdentityTexts ? 1 : 0, bNeverSaved) << Texts[0];
  }
}

TEST_F(InfoReadersSchemaTest, MultiQuantityPlacements) {
  // Two instances: Bolt.1 (index 5) moved by 1, 2, 3; Bolt.2 (index 7)
  // moved by 4, 5, 6.
  Entries Lists;
  for (int e = 0; e < 16; e++) {
    std::string First = kIdentityTexts[e], Second = kIdentityTexts[e];
    // For elements 41 to 43 the first instance gets 1, 2, 3 (12 - 11 and so on) and the second 4,
    // 5, 6 (12 - 8 and so on). The remaining elements are those of the identity for both.
    if (e >= 12 && e <= 14) {
      First = std::to_string(e - 11);
      Second = std::to_string(e - 8);
    }
    Lists.push_back({MatrixAttr(kElements[e]), "{" + First + "}{" + Second + "}"});
  }
  KDNIPdmNode_var spRel = Relation(Plus(
      Lists, {{NamesAttr(), "{Bolt.1}{Bolt.2}"}, {IndicesAttr(), "{5}{7}"}, {UnitAttr(), "10"}}));
  struct Case {
    const char* name;
    const char* alternative;
    unsigned char tryAlternative;
    std::string coefficients;
    int index, neverSaved;
  };
  // The position of the name in the list selects the matrix and the index: "Bolt.2" is second, so
  // it gets 4, 5, 6 times the unit factor 10, and index 7. The alternative name is tried only when
  // the flag allows it. A name that is not found is no failure: the call succeeds with the
  // identity, index -1 and "never saved".
  const std::vector<Case> Cases = {
      {"Bolt.2", "", 0, "1 0 0 0 1 0 0 0 1 40 50 60", 7, 0},
      {"Bolt.1", "", 0, "1 0 0 0 1 0 0 0 1 10 20 30", 5, 0},
      {"Bolt.9", "Bolt.1", 1, "1 0 0 0 1 0 0 0 1 10 20 30", 5, 0},
      {"Bolt.9", "Bolt.1", 0, "1 0 0 0 1 0 0 0 1 0 0 0", -1, 1},
  };
  for (const Case& c : Cases) {
    double Matrix[12] = {0};
    // 99 is none of the expected indices and not -1 either, so an index left unwritten cannot pass
    // for "not found".
    int iIndex = 99;
    unsigned char bNeverSaved = 9;
    EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetCatiaMatrixFromPdm(spRel, c.name, c.alternative, c.tryAlternative, Matrix,
                                                               &iIndex, &bNeverSaved)))
        << c.name;
    EXPECT_EQ(c.coefficients, Coefficients(Matrix)) << c.name;
    EXPECT_EQ(c.index, iIndex) << c.name;
    EXPECT_EQ(c.neverSaved, bNeverSaved) << c.name;
  }
  // All at once: the PDM values without the unit factor, names in order.
  CATListValKDNTrafoMatrix Matrices;
  CATListValCATUnicodeString Names;
  unsigned char bMulti = 9;
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::GetCatiaMatrixFromPdm(spRel, &Matrices, &Names, &bMulti)));
  ASSERT_EQ(2, Matrices.Size());
  double Second[12];
  // The lists count from 1, so this is the matrix of "Bolt.2". Its translation stays 4, 5, 6 here,
  // where the reader for one name gave 40, 50, 60.
  Matrices[2].GetCatiaMatrixValues(Second);
  EXPECT_EQ("1 Bolt.1|Bolt.2 1 0 0 0 1 0 0 0 1 4 5 6", std::to_string(bMulti) + " " + Join(Names) + " " +
                                                           Coefficients(Second));

  // One more item in the element-24 list: nothing is delivered.
  Entries Uneven = Lists;
  // Index 7 is element 24. It belongs to the fourth column, which does not enter the coefficients,
  // and its list must still have as many items as that of element 11.
  Uneven[7].second += "{0}";
  KDNIPdmNode_var spUneven = Relation(Plus(Uneven, {{NamesAttr(), "{Bolt.1}{Bolt.2}"}, {IndicesAttr(), "{5}{7}"}}));
  double Matrix[12] = {0};
  EXPECT_EQ("AssertionFailedERR_1003 Matrix24Values.Size() == Matrix11Values.Size()",
            Outcome(KDNInfoUtil::GetCatiaMatrixFromPdm(spUneven, "Bolt.1", "", 0, Matrix, NULL, NULL)));
  // All matrices at once: the names read before the matrices stay with the
  // caller, no matrix is delivered.
  Matrices.RemoveAll();
  Names.RemoveAll();
  EXPECT_EQ("AssertionFailedERR_1003 Matrix24Values.Size() == Matrix11Values.Size()",
            Outcome(KDNInfoUtil::GetCatiaMatrixFromPdm(spUneven, &Matrices, &Names, &bMulti)));
  EXPECT_EQ("Bolt.1|Bolt.2 0", Join(Names) + " " + std::to_string(Matrices.Size()));
  // Three names for two matrices: names and matrices cannot be paired.
  KDNIPdmNode_var spMoreNames =
      Relation(Plus(Lists, {{NamesAttr(), "{Bolt.1}{Bolt.2}{Bolt.3}"}, {IndicesAttr(), "{5}{7}{8}"}}));
  EXPECT_EQ("AssertionFailedERR_1003 iPosition <= pMemo->Matrices.Size() && iPosition <= pMemo->Indices.Size()",
            Outcome(KDNInfoUtil::GetCatiaMatrixFromPdm(spMoreNames, "Bolt.3", "", 0, Matrix, NULL, NULL)));
  Matrices.RemoveAll();
  Names.RemoveAll();
  EXPECT_EQ("AssertionFailedERR_1003 pTrafoMatrices->Size() == pInstanceNames->Size()",
            Outcome(KDNInfoUtil::GetCatiaMatrixFromPdm(spMoreNames, &Matrices, &Names, &bMulti)));
}

// The trace dump of a multi-quantity relation: its instance names and one
// dump per matrix, headed by the relation attribute's value; a single
// relation says it is none; a null relation is an internal error.
class InfoReadersTraceTest : public KDNTraceTest {
 protected:
  void SetUp() override {
    // The trace setup of the base class comes first and its teardown last, so the nodes are made
    // and released while the trace environment is in place.
    KDNTraceTest::SetUp();
    KDNGlobVarsUtil::IncActionIndex();
  }
  void TearDown() override {
    for (const CATBaseUnknown_var& spNode : m_Nodes) KDNINodeRelations_var(spNode)->RemoveAllRels(NULL);
    KDNTraceTest::TearDown();
  }
  // This fixture derives from the trace test and not from InfoReadersTest, so it brings its own
  // node list and its own way of making relations.
  KDNIPdmRelNode_var Relation(const Entries& iEntries) {
    CATBaseUnknown_var spNode = MakeRelation("R" + std::to_string(m_Nodes.size()), "Part BOM", KdnInfoXml(iEntries));
    m_Nodes.push_back(spNode);
    return KDNIPdmRelNode_var(spNode);
  }
  kdn_current_schema_test::CurrentSchema m_Schema{kdn_model_pdm_test::PdmSchemaXml()};
  std::vector<CATBaseUnknown_var> m_Nodes;
};

TEST_F(InfoReadersTraceTest, AMultiQuantityRelationIsDumpedWithItsNamesAndMatrices) {
  Entries Lists;
  // The first matrix has 7 at element 41 and the second is the identity, so the two dumps differ
  // and a matrix printed twice or in the wrong order is noticed.
  for (int e = 0; e < 16; e++)
    Lists.push_back({MatrixAttr(kElements[e]), "{" + std::string(e == 12 ? "7" : kIdentityTexts[e]) + "}{" +
                                                   kIdentityTexts[e] + "}"});
  const KDNIPdmRelNode_var spMulti =
      Relation(Plus(Lists, {{NamesAttr(), "{Bolt.1}{Bolt.2}"}, {IndicesAttr(), "{1}{2}"}}));
  const KDNIPdmRelNode_var spSingle = Relation({{NameAttr(), "Nut.1"}});
  { KDNLocale Once; }  // its line once per process, not in the dump
  // Tracing starts after the nodes have been built, so nothing written while building them can get
  // into the compared text.
  StartTracing("ON1");

  ASSERT_EQ("ok", Outcome(KDNTraceUtil::PrintMultiQuantityRelationInfo(spMulti)));
  CATListValKDNTrafoMatrix Matrices;
  ASSERT_EQ("ok", Outcome(KDNInfoUtil::GetTrafoMatrixInformation(spMulti, &Matrices)));
  ASSERT_EQ(2, Matrices.Size());
  // Each call of Output gives what has been written since the one before, so the dump and the two
  // single matrices are collected separately. Leaving out one of these calls would run two texts
  // together.
  const std::string Dump = Output();
  Matrices[1].Print();
  const std::string First = Output();
  Matrices[2].Print();
  const std::string Second = Output();
  EXPECT_NE(First.find("[7]"), std::string::npos) << First;
  const std::string Prefix = "KDNTraceUtil::PrintMultiQuantityRelationInfo -> [Part BOM]";
  // The expected text is put together from the matrices' own Print output. The test fixes
  // headings, order and numbering, and does not depend on how a matrix formats its numbers.
  EXPECT_EQ(Dump, Prefix + " instance names:\n1.[Bolt.1]\n2.[Bolt.2]\n" + Prefix +
                      " transformation matrices:\nMatrix List:\nMatrix [1]:\n" + First + "Matrix [2]:\n" + Second);

  ASSERT_EQ("ok", Outcome(KDNTraceUtil::PrintMultiQuantityRelationInfo(spSingle)));
  EXPECT_EQ(Output(), Prefix + " is not a multi-quantity relation\n");
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmRelNode",
            Outcome(KDNTraceUtil::PrintMultiQuantityRelationInfo(KDNIPdmRelNode_var())));
}

// No fixture is needed, since these readers work on texts and arrays and not on nodes.
TEST(InfoReadersPlacements, MatrixTextsAndComparison) {
  struct Case {
    const char* text;
    std::string outcome, coefficients;
  };
  // Sixteen items row by row, split at each single blank. Two blanks in a row therefore make an
  // empty item: in the row that has them the fifth item is empty, and reading stops after the
  // three coefficients of the first row. The number of items is checked before anything is
  // written, the items themselves one after the other.
  const std::vector<Case> Cases = {
      {"1 0 0 0 0 1 0 0 0 0 1 0 10 20 30 1", "ok", "1 0 0 0 1 0 0 0 1 10 20 30"},
      {"0 1 0 0 -1 0 0 0 0 0 1 0 10.5 -2 0.25 1", "ok", "0 1 0 -1 0 0 0 0 1 10.5 -2 0.25"},
      // The fifteen items that are read make the matrix: the fourth column
      // and items after the sixteenth are not read.
      {"1 0 0 0 0 1 0 0 0 0 1 0 10.5 20 30", "ok", "1 0 0 0 1 0 0 0 1 10.5 20 30"},
      {"1 0 0 0 0 1 0 0 0 0 1 0 10 20 30 1 0", "ok", "1 0 0 0 1 0 0 0 1 10 20 30"},
      {"1 0 0 0 0 1 0 0 0 0 1 0 10 20 30 x", "ok", "1 0 0 0 1 0 0 0 1 10 20 30"},
      // An item that is no finite number fails; the coefficients read before
      // it stay written.
      {"1 0 0 0 0 abc 0 0 0 0 1 0 10 20 30 1", "fail", "1 0 0 0 7 7 7 7 7 7 7 7"},
      {"1 0 0 0 0 nan 0 0 0 0 1 0 10 20 30 1", "fail", "1 0 0 0 7 7 7 7 7 7 7 7"},
      {"1 0 0 0 0 1 0 0 0 0 1 0 inf 20 30 1", "fail", "1 0 0 0 1 0 0 0 1 7 7 7"},
      {"1 0 0 0  0 1 0 0 0 0 1 0 10 20 30 1", "fail", "1 0 0 7 7 7 7 7 7 7 7 7"},
      // Fewer than the fifteen items read: nothing is written.
      {"1 0 0 0 0 1 0 0 0 0 1 0", "fail", "7 7 7 7 7 7 7 7 7 7 7 7"},
      {"", "fail", "7 7 7 7 7 7 7 7 7 7 7 7"},
  };
  for (const Case& c : Cases) {
    // No expected coefficient of a valid text is 7, so each 7 left in the result marks a place
    // that was not written.
    double Matrix[12] = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    const HRESULT hr = KDNInfoUtil::GetCatiaMatrixFromPdm(CATUnicodeString(c.text), Matrix);
    EXPECT_EQ(c.outcome, Outcome(hr)) << c.text;
    EXPECT_EQ(c.coefficients, Coefficients(Matrix)) << c.text;
  }
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Compare {
    int coefficient;
    double difference;
    int equal;
  };
  // The tolerance is absolute, not relative: a change of 1e-7 is still equal and 2e-7 is not, for
  // coefficient 0 with the value 1 as well as for coefficient 11 with the value 30. The NaN row
  // needs care, because comparisons with NaN are false: a test asking whether the difference is
  // too large would call it equal.
  const std::vector<Compare> Compares = {{0, 5e-8, 1}, {0, 1e-7, 1}, {0, 2e-7, 0}, {11, 2e-7, 0}, {11, -5e-8, 1}, {4, kNaN, 0}};
  for (const Compare& c : Compares) {
    double First[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 20, 30}, Second[12];
    for (int i = 0; i < 12; i++) Second[i] = First[i];
    Second[c.coefficient] += c.difference;
    unsigned char bEqual = 9;
    EXPECT_EQ("ok", Outcome(KDNInfoUtil::CompareMatrixInfo(First, Second, &bEqual)));
    EXPECT_EQ(c.equal, bEqual) << c.coefficient << " " << c.difference;
    // Both orders are checked, so a comparison that forgets the absolute value and accepts
    // negative differences of any size is noticed.
    EXPECT_EQ("ok", Outcome(KDNInfoUtil::CompareMatrixInfo(Second, First, &bEqual)));
    EXPECT_EQ(c.equal, bEqual) << "reversed " << c.coefficient << " " << c.difference;
  }
}

// ---- information nodes and multishape data ----

TEST_F(InfoReadersSchemaTest, MultishapeEntriesAsTable) {
  struct Case {
    const char* name;
    Entries entries;
    std::string outcome, tree;
  };
  // Here "|||" separates the paths, "||" the nodes along a path and "|" the attributes of a node.
  // "IN" is the key: both paths start with "Frame.1", which becomes one node with two children.
  const std::string Two = "IN=Frame.1|OP=FR-10||IN=Spring.1|OP=SP-20|MP=SP-20-A|||"
                          "IN=Frame.1|OP=FR-10||IN=Spring.2|OP=SP-20|MP=SP-20-B";
  // Nodes are merged by key under the same parent, so "B" under "A" and "B" under "D" stay
  // separate. On a merge the first node keeps its attributes: OP 1 stays when 9 follows. A node
  // without OP is accepted as long as no merge has to look at it, but the same node reached by a
  // second path is an error.
  const std::vector<Case> Cases = {
      {"missing", {}, "fail", ""},
      {"empty", {{"KdnMultishapeInfo", ""}}, "fail", ""},
      {"two paths sharing a node", {{"KdnMultishapeInfo", Two}}, "ok", "Frame.1(FR-10):Spring.1,Spring.2"},
      {"differing OP keeps the first", {{"KdnMultishapeInfo", "IN=A|OP=1||IN=B|OP=2|||IN=A|OP=9||IN=C|OP=3"}}, "ok",
       "A(1):B,C"},
      {"another first instance name is a node of its own",
       {{"KdnMultishapeInfo", "IN=A|OP=1||IN=B|OP=2|||IN=D|OP=4||IN=B|OP=2|||IN=A|OP=1||IN=C|OP=3"}}, "ok",
       "A(1):B,C;D(4):B"},
      {"the same path twice is read once", {{"KdnMultishapeInfo", "IN=A|OP=1||IN=B|OP=2|||IN=A|OP=1||IN=B|OP=2"}},
       "ok", "A(1):B"},
      {"a path without OP alone is not checked", {{"KdnMultishapeInfo", "IN=A||IN=B"}}, "ok", "A():B"},
      {"non-ASCII", {{"KdnMultishapeInfo", "IN=Fédér.1|OP=Ü-1"}}, "ok", "Fédér.1(Ü-1):"},
      {"trailing path separator", {{"KdnMultishapeInfo", "IN=A|OP=1|||"}}, "error", ""},
      {"a=b=c", {{"KdnMultishapeInfo", "IN=A|x=b=c"}}, "error", ""},
      {"merged node without OP", {{"KdnMultishapeInfo", "IN=A|OP=1|||IN=A||IN=B"}}, "error", ""},
  };
  for (const Case& c : Cases) {
    KDNIPdmObjNode_var spPart(Object(c.entries));
    KDNIInfoNode_var spRoot;
    const HRESULT hr = KDNInfoUtil::GetMultishapeInfoDataStructure(spPart, &spRoot);
    // A malformed entry is an error, never the plain failure of an entry
    // that is not there.
    const std::string Kind = SUCCEEDED(hr) ? "ok" : Outcome(hr) == "fail" ? "fail" : "error";
    EXPECT_EQ(c.outcome, Kind) << c.name << " " << Outcome(hr);
    if (c.outcome == "fail") EXPECT_TRUE(!spRoot) << c.name;
    if (FAILED(hr)) continue;
    // "<first-level key>(<its OP>):<its children's keys>" per first-level
    // node, joined by ";"; nodes and children sorted.
    CATListValCATBaseUnknown_var Tops;
    ASSERT_EQ(S_OK, spRoot->GetChildNodes(&Tops));
    std::vector<std::string> TopTexts;
    for (int t = 1; t <= Tops.Size(); t++) {
      KDNIInfoNode_var spTop(Tops[t]);
      CATUnicodeString usKey, usOp;
      spTop->GetKeyAttrValue(&usKey, 0);
      // A node without OP is allowed in a single path, so a failed read is turned into an empty
      // text, which shows as "A():B" in the expected tree.
      if (FAILED(spTop->GetAttr("OP", &usOp, 0))) usOp = "";
      CATListValCATBaseUnknown_var Children;
      spTop->GetChildNodes(&Children);
      std::vector<std::string> Keys;
      for (int i = 1; i <= Children.Size(); i++) {
        CATUnicodeString usChildKey;
        KDNIInfoNode_var(Children[i])->GetKeyAttrValue(&usChildKey, 0);
        Keys.push_back(Narrow(usChildKey));
      }
      // Children and first-level nodes are sorted so that the table does not depend on the order
      // in which the nodes are returned.
      std::sort(Keys.begin(), Keys.end());
      std::string Text = Narrow(usKey) + "(" + Narrow(usOp) + "):";
      for (size_t i = 0; i < Keys.size(); i++) Text += (i ? "," : "") + Keys[i];
      TopTexts.push_back(Text);
    }
    std::sort(TopTexts.begin(), TopTexts.end());
    std::string Tree;
    for (size_t i = 0; i < TopTexts.size(); i++) Tree += (i ? ";" : "") + TopTexts[i];
    EXPECT_EQ(c.tree, Tree) << c.name;
  }
  // A chain deeper than any product path is refused, not walked.
  std::string Deep = "IN=N0";
  for (int i = 1; i <= 1200; i++) Deep += "||IN=N" + std::to_string(i);
  KDNIInfoNode_var spRoot;
  EXPECT_EQ("AssertionFailedERR_1003 NodeStrings.Size() <= kInfoNodesMaxDepth",
            Outcome(KDNInfoUtil::MultishapeStringToDataStructure(Deep.c_str(), "IN", &spRoot)));
}

TEST_F(InfoReadersSchemaTest, InfoNodeListTextsAndNameValueTexts) {
  KDNIInfoNode_var spLeft, spRight;
  // The argument is the name of the key attribute, which each node then carries together with its
  // other attributes.
  ASSERT_EQ(S_OK, KDNInfoUtil::CreateInfoNode("Name", &spLeft));
  ASSERT_EQ(S_OK, KDNInfoUtil::CreateInfoNode("Name", &spRight));
  spLeft->SetAttr("Name", "Left", 0);
  spLeft->SetAttr("Side", "L", 0);
  spRight->SetAttr("Name", "Right", 0);
  CATListValCATBaseUnknown_var Nodes;
  // The list refers to the nodes and does not copy them, so the changes made to spRight in the
  // loop below are seen through the list without filling it again.
  Nodes.Append(spLeft);
  Nodes.Append(spRight);
  CATUnicodeString usText = "untouched";
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::InfoNodeListToString(Nodes, &usText)));
  EXPECT_EQ("Name=Left|Side=L||Name=Right", Narrow(usText));
  // A value holding a separator of the text is refused, the output kept.
  const char* const Refused[] = {"A|B", "A=B"};
  for (const char* pcValue : Refused) {
    spRight->SetAttr("Name", pcValue, 0);
    usText = "untouched";
    EXPECT_EQ(std::string("KDNMessageUtil.ValueContainsSeparator_1312 ") + pcValue,
              Outcome(KDNInfoUtil::InfoNodeListToString(Nodes, &usText)));
    EXPECT_EQ("untouched", Narrow(usText));
  }

  CATHashTabKDNHashTableStringValue Table(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
  // A name that occurs twice keeps its last value: three pairs give two items, and "Material" ends
  // up as "Brass". This is the opposite of the multishape nodes, where the first value stays.
  EXPECT_EQ("ok", Outcome(KDNInfoUtil::NvInfoStringToHashtable("Material=Steel|Finish=Painted|Material=Brass", "|",
                                                               "=", &Table)));
  CATListValCATUnicodeString Values;
  KDNHashTableUtil::ValuesToStringList(&Table, &Values);
  std::vector<std::string> Sorted = kdn_test::Strings(Values);
  std::sort(Sorted.begin(), Sorted.end());
  EXPECT_EQ(2u, Sorted.size());
  EXPECT_EQ("Brass", Sorted[0]);
  // The trailing separator leaves an empty last item that does not split into a name and a value.
  // It is reported as an error and not skipped.
  EXPECT_EQ("AssertionFailedERR_1003 NameAndValue.Size() == 2",
            Outcome(KDNInfoUtil::NvInfoStringToHashtable("Material=Steel|", "|", "=", &Table)));
  KDNHashTableUtil::RemoveAll(&Table, TRUE);
}
