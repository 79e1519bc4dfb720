// The parameters of drawings: reading, writing with creation, update
// directions, modification modes, numeric comparison of Real values, and the
// drawing attributes of a PDM file object.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CATCkeGlobalFunctions.h"
#include "CATDftDrawingModel.h"
#include "CATICkeParm.h"
#include "CATIParmPublisher.h"
#include "CATKnowledgeModel.h"
#include "CATRawCollint.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNDrawingUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubPdmNodes.h"
#include "KDNTestSupport.h"

namespace catiab_drw {

using kdn_test::Outcome;

// A PDM file object with KdnInfo entries (booleans "true"/"false").
class CatiabDrwFileNode : public KDNStubPdmObjNode {
  CATDeclareClass;

 public:
  std::map<std::string, std::string> m_Info;
  // With pbExists a missing entry is a success with the flag set to false and the value untouched;
  // without pbExists it is E_FAIL.
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean) override {
    auto it = m_Info.find(usEntryName.ConvertToStdString());
    if (pbExists) *pbExists = it != m_Info.end();
    if (it == m_Info.end()) return pbExists ? S_OK : E_FAIL;
    *pusAttrValue = it->second.c_str();
    return S_OK;
  }
  // Only the exact text "true" gives TRUE; every other existing value reads as FALSE.
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue, CATBoolean,
                         CATBoolean* pbExists) override {
    auto it = m_Info.find(usEntryName.ConvertToStdString());
    if (pbExists) *pbExists = it != m_Info.end();
    if (it == m_Info.end()) return pbExists ? S_OK : E_FAIL;
    *pbAttrValue = it->second == "true" ? TRUE : FALSE;
    return S_OK;
  }
  using KDNStubPdmObjNode::GetKdnInfoAttr;
  // The node has no key of its own, just the entries, which is what the attribute test needs from
  // a file object.
  static KDNIPdmNode_var Make(std::map<std::string, std::string> iInfo) {
    CatiabDrwFileNode* pNode = new CatiabDrwFileNode();
    pNode->m_Info = std::move(iInfo);
    return kdn_test::Hold<KDNIPdmNode_var>(pNode);
  }
};

}  // namespace catiab_drw

using catiab_drw::CatiabDrwFileNode;
// Global scope again, hence the using declaration above. The BOA lines let handles of the three
// node interfaces be obtained from the object.
CATImplementClass(CatiabDrwFileNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmObjNode, CatiabDrwFileNode);
CATImplementBOA(KDNIPdmNode, CatiabDrwFileNode);
CATImplementBOA(KDNINode, CatiabDrwFileNode);

namespace catiab_drw {

typedef std::vector<std::string> Texts;

CATListValCATUnicodeString List(const Texts& iTexts) {
  CATListValCATUnicodeString List;
  for (const std::string& t : iTexts) List.Append(t.c_str());
  return List;
}

// Each test starts with the two mapped attributes "Title" and "Weight" in the session; a test that
// needs more calls Session again.
class CatiabDrawings : public KDNDocUtilTest {
 protected:
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    Session({});
  }
  void TearDown() override {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    // The switch is global and one test turns it off; without this line later tests could not
    // create parameters.
    CATKnowledgeModel::SetFunctionFactoryAvailable(TRUE);
    KDNDocUtilTest::TearDown();
  }
  // Replaces the whole session instead of adding to it. The two mappings are stored each time:
  // "Title" goes from CATIA to PDM, "Weight" from PDM to CATIA. Names with no mapping, such as
  // "Note" or "New", have no direction that could stop a write.
  static void Session(const KDNSessionAttrs& iAttrs) {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSessionAttrs attrs = {{"Title", "Title|CadToPdm|"}, {"Weight", "Weight|PdmToCad|"}};
    for (const auto& a : iAttrs) attrs.push_back(a);
    ASSERT_EQ(S_OK, KDNStoreSession(attrs));
  }
  // A drawing with the parameters (name, type, value).
  CATDocument* Drawing(const std::vector<Texts>& iParameters) {
    // Adding parameters here does not mark the document as modified; the rows that expect no
    // "(modified)" rely on that.
    CATDocument* pDrawing = NewDoc("Drawing");
    for (const Texts& p : iParameters)
      EXPECT_EQ(S_OK, CATDftDrawingModel::AddParameter(*pDrawing, p[0].c_str(), p[1].c_str(), p[2].c_str()));
    return pDrawing;
  }
  // "name=value" of every parameter of the drawing, in order.
  static std::string State(CATDocument* pDrawing) {
    // Lists parameters of all types, unlike the reading function under test, so an Integer beside
    // a new text parameter of the same name is visible: "Count=3 Count=4".
    CATListValCATISpecObject_var Children;
    CATIParmPublisher_var(CATDftDrawingModel::GetDrawing(*pDrawing))->GetAllChildren("CATICkeParm", Children);
    std::string s;
    for (int i = 1; i <= Children.Size(); ++i) {
      CATICkeParm_var spParm(Children[i]);
      CATUnicodeString usValue;
      spParm->GetValueText(usValue);
      s += (s.empty() ? "" : " ") + spParm->Name().ConvertToStdString() + "=" + usValue.ConvertToStdString();
    }
    // The suffix shows the document's dirty flag, so a single comparison covers both the values
    // and whether a save would be needed.
    return s + (pDrawing->IsDirty() ? " (modified)" : "");
  }
};

TEST_F(CatiabDrawings, ReadingListsStringAndRealParametersOnly) {
  CATDocument* pDrawing = Drawing({{"Drawing\\Scale", "String", "1:2"},
                                   {"\\Rooted", "String", "r"},
                                   {"Weight", "Real", "10.5"},
                                   {"Count", "Integer", "3"},
                                   {"Flag", "Boolean", "true"},
                                   {"Plain", "String", "p"}});
  CATListValCATUnicodeString Names, Values;
  ASSERT_EQ("ok", Outcome(KDNDrawingUtil::GetAllParametersFromDrawing(pDrawing, &Names, &Values)));
  // Integer and Boolean parameters are left out, and so is the String "Drawing\Scale", whose name
  // has a path in front. A backslash at the very start does not exclude a name, and it is kept in
  // the result.
  EXPECT_EQ("\\Rooted|Weight|Plain", kdn_test::Join(Names));
  EXPECT_EQ("r|10.5|p", kdn_test::Join(Values));
  // Appended, not replaced.
  ASSERT_EQ("ok", Outcome(KDNDrawingUtil::GetAllParametersFromDrawing(pDrawing, &Names, &Values)));
  // Three parameters were read twice into the same lists. Clear the lists first if a fresh result
  // is wanted.
  EXPECT_EQ(6, Names.Size());

  CATListValCATUnicodeString Got;
  CATRawCollint Found;
  ASSERT_EQ("ok", Outcome(KDNDrawingUtil::GetParameterFromDrawing(pDrawing, List({"Scale", "Count", "Missing", "Plain"}),
                                                                  &Got, &Found)));
  // There is one entry for each requested name, so the positions match the request. "Scale" finds
  // "Drawing\Scale" by the last part of its name; "Count" is an Integer and counts as not found,
  // like "Missing", with an empty value and a 0 in Found.
  EXPECT_EQ("1:2|||p", kdn_test::Join(Got));
  EXPECT_EQ("1|0|0|1", kdn_test::Join(Found));

  // A document that is no drawing cannot be read: a part's root container
  // makes no parameters, a catalog has no drawing.
  CATDocument* pPart = NewDoc("Part");
  EXPECT_EQ("NoInterfaceERR_1002 spCkeParmFactory",
            Outcome(KDNDrawingUtil::GetAllParametersFromDrawing(pPart, &Names, &Values)));
  CATDocument* pCatalog = NewDoc("Catalog");
  EXPECT_EQ("AssertionFailedERR_1003 piDrawing != NULL",
            Outcome(KDNDrawingUtil::GetAllParametersFromDrawing(pCatalog, &Names, &Values)));
}

TEST_F(CatiabDrawings, WritingByModeAndDirectionComparesRealsAsNumbers) {
  struct Row {
    const char* name;
    KDNDrwAttrModification mode;
    unsigned char bIgnoreDirection;
    // Paired by position; lists of different length are refused, as the next test shows.
    Texts names, values;
    const char* expected;
    // The flag as text, or "<error>" when the call fails and the flag has no meaning.
    const char* changed;
  };
  // "10.50" equals 10.5 as a number, so the Real stays and the document is not modified. "1.05e1x"
  // starts like 10.5 but does not end as a number: that is an error, not a match. "Subtitle" has
  // no mapping and is created, while "Title" in the same call is held back by its direction.
  const std::vector<Row> rows = {
      {"change all", KDN_DRW_ATTR_MODIF_ALL, FALSE, {"Note", "New"}, {"n2", "x"},
       "Drawing\\Note=n2 Weight=10.5 Title=cad New=x (modified)", "1"},
      {"only create new", KDN_DRW_ATTR_MODIF_ONLY_CREATE_NEW, FALSE, {"Note", "New"}, {"n2", "x"},
       "Drawing\\Note=n1 Weight=10.5 Title=cad New=x (modified)", "1"},
      {"the same number is no change", KDN_DRW_ATTR_MODIF_ALL, FALSE, {"Weight"}, {"10.50"},
       "Drawing\\Note=n1 Weight=10.5 Title=cad", "0"},
      {"another number", KDN_DRW_ATTR_MODIF_ALL, FALSE, {"Weight"}, {"1.05e1x"},
       "Drawing\\Note=n1 Weight=10.5 Title=cad", "<error>"},
      {"CATIA is master", KDN_DRW_ATTR_MODIF_ALL, FALSE, {"Title", "Subtitle"}, {"pdm", "s"},
       "Drawing\\Note=n1 Weight=10.5 Title=cad Subtitle=s (modified)", "1"},
      {"directions ignored", KDN_DRW_ATTR_MODIF_ALL, TRUE, {"Title"}, {"pdm"},
       "Drawing\\Note=n1 Weight=10.5 Title=pdm (modified)", "1"},
      {"an empty name is never created", KDN_DRW_ATTR_MODIF_ALL, FALSE, {""}, {"v"},
       "Drawing\\Note=n1 Weight=10.5 Title=cad", "0"},
      {"nothing to write", KDN_DRW_ATTR_MODIF_ALL, FALSE, {}, {}, "Drawing\\Note=n1 Weight=10.5 Title=cad", "0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CATDocument* pDrawing =
        Drawing({{"Drawing\\Note", "String", "n1"}, {"Weight", "Real", "10.5"}, {"Title", "String", "cad"}});
    // 7 is neither TRUE nor FALSE, so a call that succeeds without writing the flag would show up.
    unsigned char bChanged = 7;
    const HRESULT hr = KDNDrawingUtil::SetParameterToDrawing(pDrawing, List(row.names), List(row.values), row.mode,
                                                             &bChanged, row.bIgnoreDirection);
    EXPECT_EQ(row.changed, SUCCEEDED(hr) ? kdn_test::Flag(bChanged) : std::string("<error>"));
    kdn_test::ForgetError(hr);
    EXPECT_EQ(row.expected, State(pDrawing));
  }

  // A parameter created from PDM gets its one setting switched off; one that
  // was only given a new value keeps it.
  CATDocument* pDrawing = Drawing({{"Title", "String", "cad"}});
  // Directions are ignored here, since "Title" would otherwise keep its CATIA value and not show
  // the case of a changed parameter. The changed flag is optional and may be null.
  ASSERT_EQ(S_OK, KDNDrawingUtil::SetParameterToDrawing(pDrawing, List({"Title", "New"}), List({"pdm", "x"}),
                                                        KDN_DRW_ATTR_MODIF_ALL, NULL, TRUE));
  CATListValCATISpecObject_var Children;
  CATIParmPublisher_var(CATDftDrawingModel::GetDrawing(*pDrawing))->GetAllChildren("CATICkeParm", Children);
  std::string Access;
  for (int i = 1; i <= Children.Size(); ++i) {
    const CATICkeParm_var spParm(Children[i]);
    Access += (Access.empty() ? "" : " ") + spParm->Name().ConvertToStdString() + ":" +
              (spParm->GetUserAccess() == CATCke::False ? "off" : "on");
  }
  EXPECT_EQ("Title:on New:off", Access);
}

TEST_F(CatiabDrawings, WritingChecksAndMarksAChangeMadeBeforeAFailure) {
  CATDocument* pDrawing = Drawing({{"Weight", "Real", "1"}, {"Count", "Integer", "3"}});
  EXPECT_EQ("AssertionFailedERR_1003 vParamName.Size() == vParamValue.Size()",
            Outcome(KDNDrawingUtil::SetParameterToDrawing(pDrawing, List({"a"}), List({}), KDN_DRW_ATTR_MODIF_ALL,
                                                          NULL, FALSE)));
  // A parameter of another type with a requested name: a text parameter of
  // that name is made beside it.
  ASSERT_EQ("ok", Outcome(KDNDrawingUtil::SetParameterToDrawing(pDrawing, List({"Count"}), List({"4"}),
                                                                KDN_DRW_ATTR_MODIF_ALL, NULL, FALSE)));
  // The Integer keeps its 3. The lookup considers String and Real parameters only, so "Count"
  // seems to be missing and is created as text with the value 4.
  EXPECT_EQ("Weight=1 Count=3 Count=4 (modified)", State(pDrawing));
  // Without the function factory nothing is created, but a value already
  // changed leaves the document marked modified.
  CATDocument* pOther = Drawing({{"Weight", "Real", "1"}});
  CATKnowledgeModel::SetFunctionFactoryAvailable(FALSE);
  unsigned char bChanged = 7;
  // "Weight" is handled first and already has its new value when "New" needs the function factory.
  // Nothing is rolled back.
  EXPECT_EQ("NoInterfaceERR_1002 spFuncFact",
            Outcome(KDNDrawingUtil::SetParameterToDrawing(pOther, List({"Weight", "New"}), List({"2", "x"}),
                                                          KDN_DRW_ATTR_MODIF_ALL, &bChanged, FALSE)));
  // On failure the flag is not written, although a value was changed. After an error only the
  // document's modified mark tells that something happened.
  EXPECT_EQ(7, bChanged);
  EXPECT_EQ("Weight=2 (modified)", State(pOther));
}

TEST_F(CatiabDrawings, AttributesFromPdmFollowTheCurrentFilesRule) {
  // The entry names come from the session utility, so the node built below answers under the names
  // the code under test will ask for.
  const std::string names = KDNPdmSessionUtil::GetDrwAttrNamesKdnAttr().ConvertToStdString();
  const std::string values = KDNPdmSessionUtil::GetDrwAttrValuesKdnAttr().ConvertToStdString();
  struct Row {
    const char* onlyCurrent;
    const char* edit;
    const char* checkOut;
    const char* latest;
    bool written;
  };
  // With the restriction off the file's state does not matter. With it on, the file must be the
  // latest version and allow either edit or check-out: row two passes by edit, row three by
  // check-out, row four fails as an old version, row five because neither is allowed.
  const std::vector<Row> rows = {
      {"false", "false", "false", "false", true}, {"true", "true", "false", "true", true},
      {"true", "false", "true", "true", true},    {"true", "true", "true", "false", false},
      {"true", "false", "false", "true", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.onlyCurrent) + row.edit + row.checkOut + row.latest);
    Session({{"AttrMappingOnlyForCurrentFiles", row.onlyCurrent}});
    // Names and values are lists in braces matched by position: "Note" gets "from pdm" and "Title"
    // gets "pdm title".
    const KDNIPdmNode_var spFile = CatiabDrwFileNode::Make({{names, "{Note}{Title}"},
                                                            {values, "{from pdm}{pdm title}"},
                                                            {"KdnIsEditAllowed", row.edit},
                                                            {"KdnIsCheckOutAllowed", row.checkOut},
                                                            {"KdnIsLatestVersion", row.latest}});
    CATDocument* pDrawing = Drawing({{"Note", "String", "old"}, {"Title", "String", "cad"}});
    unsigned char bChanged = 7;
    ASSERT_EQ("ok", Outcome(KDNDrawingUtil::SetDrawingAttributesFromPdm(spFile, pDrawing, KDN_DRW_ATTR_MODIF_ALL,
                                                                        &bChanged)));
    // "Title" is CATIA's: never written from PDM.
    EXPECT_EQ(row.written ? "Note=from pdm Title=cad (modified)" : "Note=old Title=cad", State(pDrawing));
    // When the rule excludes the file the call still succeeds but leaves the flag at 7, so callers
    // must set it before the call.
    EXPECT_EQ(row.written ? 1 : 7, bChanged);
  }
}

}  // namespace catiab_drw
