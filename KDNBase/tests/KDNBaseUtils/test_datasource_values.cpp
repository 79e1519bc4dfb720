// The dialog data sources: the value container, the kinds of data source and
// their values (present, missing, empty, non-ASCII display texts), inactive
// values per form, failures that hand out nothing, and the run-time values
// of value lists that need no server.

#include <gtest/gtest.h>

#include <vector>

#include "CATApplicationFrame.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATSessionServices.h"
#include "KDNDataSourceTestSupport.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"

CATImplementClass(KDNDSFakeUpdCtx, Implementation, KDNDumpFakeUpdCtx, CATNull);
CATImplementBOA(KDNIPdmUpdCtx, KDNDSFakeUpdCtx);
CATImplementClass(KDNDSFakePartNode, Implementation, KDNFakePdmObjNode, CATNull);

namespace kdn_datasource_test {

// ---- the container ---------------------------------------------------------------------------

TEST(DataSourceContainer, CountsTheListOfTheFirstKindSetAndCopiesEveryFlag) {
  KDNDataSourceContainer Fresh;
  EXPECT_EQ("none", Describe(Fresh));
  EXPECT_EQ("", kdn_test::Narrow(Fresh.GetSingleValue()));
  EXPECT_EQ(1, Fresh.GetNumberOfValues());

  struct Case {
    const char* pcWhat;
    unsigned char bList, bBooleans, bPairs, bSingle, bCopy;
    int Count;
  };
  // Three value names, two boolean texts, four pair names: the count tells
  // which list was taken.
  const Case Cases[] = {
      {"value list", 1, 0, 0, 0, 0, 3},      {"boolean list", 0, 1, 0, 0, 0, 2},
      {"name-value list", 0, 0, 1, 0, 0, 4}, {"value list before pairs", 1, 0, 1, 0, 0, 3},
      {"booleans before pairs", 0, 1, 1, 0, 0, 2}, {"single value", 0, 0, 0, 1, 0, 1},
      {"context copy", 0, 0, 0, 0, 1, 1},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcWhat);
    KDNDataSourceContainer C;
    C.SetValueSetNames(kdn_test::ListOf({"a", "b", "c"}));
    C.SetBooleanValues(kdn_test::ListOf({"true", "false"}));
    C.SetNameValueSetNames(kdn_test::ListOf({"n1", "n2", "n3", "n4"}));
    C.SetIsValueSet(c.bList);
    C.SetIsBooleanValueSet(c.bBooleans);
    C.SetIsNameValueSet(c.bPairs);
    C.SetIsSingleValue(c.bSingle);
    C.SetIsContextCopy(c.bCopy);
    EXPECT_EQ(c.Count, C.GetNumberOfValues());
  }

  // An empty list counts 0, not 1.
  KDNDataSourceContainer Empty;
  Empty.SetIsValueSet(TRUE);
  EXPECT_EQ(0, Empty.GetNumberOfValues());

  KDNDataSourceContainer Source;
  Source.SetSingleValue("Wert-Ä");
  Source.SetSingleValueDisplay("Anzeige");
  Source.SetNameValueSetValues(kdn_test::ListOf({"v"}));
  Source.SetIsSingleValue(TRUE);
  Source.SetIsContextCopy(TRUE);
  KDNDataSourceContainer Copy(Source);
  EXPECT_EQ("single[Wert-Ä/Anzeige]copy", Describe(Copy));
  EXPECT_EQ("v", kdn_test::Join(Copy.GetNameValueSetValues()));
  KDNDataSourceContainer Assigned;
  Assigned.SetIsValueSet(TRUE);
  Assigned = Source;
  EXPECT_EQ("single[Wert-Ä/Anzeige]copy", Describe(Assigned));
}

// ---- the kinds --------------------------------------------------------------------------------

TEST_F(DataSourceTest, EachKindFillsItsOwnValues) {
  struct Case {
    const char* pcName;
    const char* pcResult;
  };
  const Case Cases[] = {
      // the first value; its display key's text, else the name
      {"Single", "single[S1/Erster Wert]"},
      {"SingleNoText", "single[S3/S3]"},
      {"SingleEmpty", "single[/]"},
      // display value, else display name; an empty name takes the display name
      {"Materials", "list[Steel|Old|Messing-Ä|Ohne Namen/Stahl|Alt|Messing – gelb|Ohne Namen]"},
      // a key without text and a value without key show the name
      {"Flags", "booleans[Yes|No|Maybe/Ja|No|Maybe/true|false|]"},
      {"Pairs", "pairs[a|b|c/Wert A|b|c/1|2|/1|Zwei ½|]"},
      {"Copy", "copy"},
      {"Grid", "none"},
      {"Odd", "none"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    EXPECT_EQ(c.pcResult, Ask(c.pcName));
  }
}

TEST_F(DataSourceTest, InactiveValuesAreOfferedInTheQueryFormAndWithoutAFormOnly) {
  struct Case {
    const char* pcForm;  // null: no form
    const char* pcNames;
  };
  const Case Cases[] = {
      {nullptr, "Steel|Old|Messing-Ä|Ohne Namen"},
      {"Query", "Steel|Old|Messing-Ä|Ohne Namen"},
      {"Edit", "Steel|Messing-Ä|Ohne Namen"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcForm ? c.pcForm : "no form");
    Request R;
    R.name = "Materials";
    R.pForm = c.pcForm ? Form(c.pcForm) : nullptr;
    const std::string Text = Ask(R);
    EXPECT_EQ(0u, Text.find(std::string("list[") + c.pcNames + "/")) << Text;
  }
}

TEST_F(DataSourceTest, TheFormAttributesOwnDataSourceWinsOverTheName) {
  KDNSchemaForm* pForm = Form("Edit");
  ASSERT_NE(nullptr, pForm);
  KDNSchemaFormElement* pElement = nullptr;
  ASSERT_EQ(S_OK, pForm->GetFormElementPtr(1, &pElement));
  ASSERT_NE(nullptr, pElement);
  KDNSchemaFormAttr* pFormAttr = nullptr;
  ASSERT_EQ(S_OK, pElement->GetAttributeElement(&pFormAttr));
  ASSERT_NE(nullptr, pFormAttr);
  Request R;
  R.name = "Materials";
  R.pFormAttr = pFormAttr;
  std::string AdditionalValues;
  EXPECT_EQ("list[in-form/in-form]", Ask(R, &AdditionalValues));
  EXPECT_EQ("", AdditionalValues);
}

TEST_F(DataSourceTest, AFailedRequestHandsOutNothingAndLeavesNothingBehind) {
  KDNDataSourceContainer* const pSentinel = reinterpret_cast<KDNDataSourceContainer*>(0x10);
  struct Case {
    const char* pcName;
    const char* pcOutcome;  // the start of the outcome
  };
  const Case Cases[] = {
      {"", "AssertionFailedERR_1003 usDataSourceName != \"\""},
      {"Unknown", "KDNMessageUtil.XmlElementMissing_1006"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    KDNDataSourceContainer* pContainer = pSentinel;
    CATUnicodeString usAdditionalValues = "untouched";
    const HRESULT hr = KDNDataSourceUtil::GetDataSourceInformation(c.pcName, &pContainer, "", &usAdditionalValues, 0,
                                                                   nullptr, nullptr, nullptr, NULL_var, 0);
    EXPECT_EQ(0u, kdn_test::Outcome(hr).find(c.pcOutcome)) << kdn_test::Outcome(hr);
    EXPECT_EQ(pSentinel, pContainer);
    EXPECT_EQ("untouched", kdn_test::Narrow(usAdditionalValues));
  }
  // Without a place to hand it to, the container is made and dropped (the
  // leak check of the sanitizer sees a container that stays).
  EXPECT_EQ(S_OK, KDNDataSourceUtil::GetDataSourceInformation("Materials", nullptr, "", nullptr, 0, nullptr, nullptr,
                                                              nullptr, NULL_var, 0));
  // A run-time source that fails after the container was made.
  KDNDataSourceContainer* pContainer = pSentinel;
  const HRESULT hr = KDNDataSourceUtil::GetDataSourceInformation("Parts", &pContainer, "", nullptr, 0, nullptr,
                                                                 nullptr, nullptr, NULL_var, 0);
  EXPECT_TRUE(FAILED(hr));
  kdn_test::ForgetError(hr);
  EXPECT_EQ(pSentinel, pContainer);
}

// The corresponding-part choices of "PdmPartsInKdnSession": a duplication
// or a relate-to-part action decides alone; else the custom action, no part,
// create a part of each allowed class (or duplicate the part), query, and
// the parts of the session under their heading, whose keys are kept for the
// pick in the same order. A later list without session parts keeps the keys.
TEST_F(DataSourceTest, TheCorrespondingPartChoicesComeInTheirOrderAndKeepThePartKeys) {
  const KDNIPdmObjNode_var spP1 = KDNDSFakePartNode::Make("P-1 Rahmen", "k1");
  const KDNIPdmObjNode_var spP2 = KDNDSFakePartNode::Make("P-2 Gabel", "k2");
  struct Case {
    const char* pcWhat;
    const char* pcClass;  // the schema node of the file
    bool bBom, bNoPartInBom, bCustomAction, bSourceFile, bTargetPart, bRelateToPart, bSessionParts;
    const char* pcNames;
    const char* pcDisplayNames;
    const char* pcKeys;  // the part keys kept afterwards
    bool bLoadedParts = false;  // documents of the two parts open, sorted by description
  };
  const char* const Create = "Kein Teil|Neues Teil vom Typ Komponente|Teil suchen ...";
  const Case Cases[] = {
      {"plain", "CAD Part", false, false, false, false, false, false, false, Create, Create, "kept"},
      {"session parts", "CAD Part", false, false, false, false, false, false, true,
       "Kein Teil|Neues Teil vom Typ Komponente|Teil suchen ...|Teil in der Sitzung:|  P-1 Rahmen|  P-2 Gabel",
       "Kein Teil|Neues Teil vom Typ Komponente|Teil suchen ...|Teil in der Sitzung:|  P-1 Rahmen|  P-2 Gabel",
       "k1|k2"},
      {"custom action, file duplicated", "CAD Part", false, false, true, true, false, false, true,
       "MyAction|Kein Teil|DuplicatePart|Teil suchen ...|Teil in der Sitzung:|  P-1 Rahmen|  P-2 Gabel",
       "Eigene Aktion|Kein Teil|Teil duplizieren|Teil suchen ...|Teil in der Sitzung:|  P-1 Rahmen|  P-2 Gabel",
       "k1|k2"},
      {"custom action, nothing duplicated", "CAD Part", false, false, true, false, false, false, false, Create,
       Create, "kept"},
      {"duplication running", "CAD Part", false, false, false, true, true, false, true, "Dupliziertes Teil",
       "Dupliziertes Teil", "kept"},
      {"relate to part", "CAD Part", false, false, false, false, false, true, true, "Mit Teil verknüpfen",
       "Mit Teil verknüpfen", "kept"},
      // BOM mode: no custom-action entry (the action still makes the file's
      // duplication the choice), no part only when asked for, the parts of
      // the session only for drawings (none loaded here)
      {"BOM", "CAD Part", true, false, true, true, false, false, true, "DuplicatePart|Teil suchen ...",
       "Teil duplizieren|Teil suchen ...", "kept"},
      {"BOM, no part asked for", "CAD Drawing", true, true, false, false, false, false, true,
       "Kein Teil|Neues Teil vom Typ Baugruppe|Neues Teil vom Typ Komponente|Teil suchen ...",
       "Kein Teil|Neues Teil vom Typ Baugruppe|Neues Teil vom Typ Komponente|Teil suchen ...", "kept"},
      // BOM mode with the parts loaded in the session: a drawing offers them,
      // sorted by their descriptions; a part's file does not.
      {"BOM, drawing, parts loaded", "CAD Drawing", true, false, false, false, false, false, false,
       "Neues Teil vom Typ Baugruppe|Neues Teil vom Typ Komponente|Teil suchen ...|Teil in der Sitzung:|  P-1 Rahmen|"
       "  P-2 Gabel",
       "Neues Teil vom Typ Baugruppe|Neues Teil vom Typ Komponente|Teil suchen ...|Teil in der Sitzung:|  P-1 Rahmen|"
       "  P-2 Gabel",
       "k1|k2", true},
      {"BOM, part file, parts loaded", "CAD Part", true, false, false, false, false, false, false,
       "Neues Teil vom Typ Komponente|Teil suchen ...", "Neues Teil vom Typ Komponente|Teil suchen ...", "kept", true},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcWhat);
    KDNSessionAttrs Changes;
    if (c.bBom) Changes.push_back({"UseBomPartStructure", "true"});
    if (c.bCustomAction) Changes.push_back({"CustomCorrespondingPartActionForDuplicate", "MyAction"});
    Session(Changes);
    KDNDSFakeUpdCtx* pCtx = nullptr;
    Request R;
    R.name = "Parts";
    R.pSchemaNode = Node(c.pcClass);
    R.spCtx = KDNDSFakeUpdCtx::Make(&pCtx);
    R.bOfferNoPartInBomMode = c.bNoPartInBom ? TRUE : FALSE;
    R.bSortSessionParts = c.bLoadedParts ? TRUE : FALSE;
    if (c.bLoadedParts) {
      for (const KDNIPdmObjNode_var& spPart : {spP2, spP1}) {
        CATDocument* pDocument = nullptr;
        ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pDocument));
        KDNDocUtilTestProduct::BecomeRootOf(pDocument, "PN")->m_spPartNode = spPart;
      }
    }
    if (c.bSourceFile) pCtx->m_spSourceFile = spP1;
    if (c.bTargetPart) pCtx->m_spTargetPart = spP2;
    if (c.bSessionParts) {
      pCtx->m_Parts.Append(spP1);
      pCtx->m_Parts.Append(spP2);
    }
    if (c.bRelateToPart)
      ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetRelateToPartInformation(spP1, NULL_var, CATListValCATBaseUnknown_var()));
    KDNGlobVarsUtil::SetPdmPartNodeKeys(kdn_test::ListOf({"kept"}));
    EXPECT_EQ(std::string("list[") + c.pcNames + "/" + c.pcDisplayNames + "]", Ask(R));
    CATListValCATUnicodeString Keys;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetPdmPartNodeKeys(&Keys));
    EXPECT_EQ(c.pcKeys, kdn_test::Join(Keys));
    KDNGlobVarsUtil::ClearRelateToPartInformation();
    if (c.bLoadedParts) Delete_Session("test");
  }
}

// The login XML the login dialog writes.
const char* const kLoginXml = "<o><a name=\"User\">Jürgen</a></o>";

// ---- run-time values without a server ---------------------------------------------------------

TEST_F(DataSourceTest, TheLatestVersionListsItsVersionsOnceAndBoundedly) {
  struct Case {
    const char* pcStored;
    const char* pcResult;
  };
  const Case Cases[] = {
      {"3", "list[3|2|1|fixed/3|2|1|fixed]"},
      {"1", "list[1|fixed/1|fixed]"},
      // read as every stored number: blanks around it, a point, an exponent
      {" 3 ", "list[3|2|1|fixed/3|2|1|fixed]"},
      {"2.0", "list[2|1|fixed/2|1|fixed]"},
      {"2e0", "list[2|1|fixed/2|1|fixed]"},
      {"0", "list[fixed/fixed]"},
      {"-2", "list[fixed/fixed]"},
      // not one whole number: the text itself
      {"", "list[|fixed/|fixed]"},
      {"abc", "list[abc|fixed/abc|fixed]"},
      {"2.5", "list[2.5|fixed/2.5|fixed]"},
      {"2,0", "list[2,0|fixed/2,0|fixed]"},
      {"3abc", "list[3abc|fixed/3abc|fixed]"},
      {"nan", "list[nan|fixed/nan|fixed]"},
      {"٣", "list[٣|fixed/٣|fixed]"},
      // from the server, and far too many to list: the text itself
      {"999999999", "list[999999999|fixed/999999999|fixed]"},
      {"1e300", "list[1e300|fixed/1e300|fixed]"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcStored);
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetLatestVersionOfSelectedNode(c.pcStored));
    std::string AdditionalValues;
    Request R;
    R.name = "Versions";
    EXPECT_EQ(c.pcResult, Ask(R, &AdditionalValues));
    EXPECT_EQ("LatestVersionOfSelectedNode", AdditionalValues);
    // The stored version serves one request.
    EXPECT_EQ("list[|fixed/|fixed]", Ask("Versions"));
  }
  // The bound itself is still listed.
  const std::string Bound = std::to_string(KDNDataSourceUtil::MaxListedVersions);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetLatestVersionOfSelectedNode(Bound.c_str()));
  KDNDataSourceContainer* pContainer = nullptr;
  ASSERT_EQ(S_OK, KDNDataSourceUtil::GetDataSourceInformation("Versions", &pContainer, "", nullptr, 0, nullptr,
                                                              nullptr, nullptr, NULL_var, 0));
  EXPECT_EQ(KDNDataSourceUtil::MaxListedVersions + 1, pContainer->GetNumberOfValues());
  EXPECT_EQ(Bound, kdn_test::Narrow(pContainer->GetValueSetNames()[1]));
  pContainer->Release();
}

TEST_F(DataSourceTest, RecentlyUsedValuesComeFirstWithTheEmptyValueRestored) {
  EXPECT_EQ("list[fixed/fixed]", Ask("Recent", "finish"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::AddToUsedAttrValInformation("finish", "matt"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::AddToUsedAttrValInformation("finish", ""));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::AddToUsedAttrValInformation("finish", "glänzend"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::AddToUsedAttrValInformation("other", "x"));
  EXPECT_EQ("list[glänzend||matt|fixed/glänzend||matt|fixed]", Ask("Recent", "finish"));
  // Without an attribute name nothing is looked up.
  EXPECT_EQ("list[fixed/fixed]", Ask("Recent", ""));
}

TEST_F(DataSourceTest, UserDatabaseAndUnknownRunTimeSources) {
  // No login data: the user is empty, and still an entry.
  EXPECT_EQ("list[/]", Ask("User"));
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("Jürgen", "Pw-1x9", kLoginXml, "Aras", "DB1"));
  EXPECT_EQ("list[Jürgen/Jürgen]", Ask("User"));

  EXPECT_EQ("list[/]", Ask("Database"));
  m_Env.Set("KDN_DATABASE_NAME", "");
  EXPECT_EQ("list[/]", Ask("Database"));
  m_Env.Set("KDN_DATABASE_NAME", "Prüf-DB");
  EXPECT_EQ("list[Prüf-DB/Prüf-DB]", Ask("Database"));

  EXPECT_EQ("list[fixed/fixed]", Ask("NoRunTime"));
  // Schema values present: the server is not asked for databases.
  EXPECT_EQ("list[Local/Local]", Ask("DatabasesGiven", "LoginDatabase"));
}

TEST_F(DataSourceTest, LinkedGeometryFilesNeedACurrentWindow) {
  const std::string Outcome = Ask("Geometry");
  EXPECT_NE(std::string::npos, Outcome.find("ERR_100")) << Outcome;

  // With a window: a drawing offers the files it links, in link order, a
  // drawing without links and a part nothing, also one with links. (The
  // site sends links of every type to PDM.)
  LoadSchema(kdn_current_schema_test::SchemaXml()
                 .Add(DataSourceSchemaElements())
                 .Add("<updateCatiaLinksInPdm value=\"true\"/>"));
  Session({{"UseAllCatiaLinkTypes", "true"}});
  CATApplicationFrame::CreateFrame();
  struct Case {
    const char* pcType;
    const char* pcFile;
    std::vector<const char*> Links;
    const char* pcResult;
  };
  const Case Cases[] = {
      {"Drawing", "Sheet.CATDrawing", {"Bolt.CATPart", "Frame.CATProduct"},
       "list[Bolt.CATPart|Frame.CATProduct/Bolt.CATPart|Frame.CATProduct]"},
      {"Drawing", "Empty.CATDrawing", {}, "list[/]"},
      {"Part", "Bracket.CATPart", {"Bolt.CATPart"}, "list[/]"},
  };
  const kdn_test::TempFolder Folder("kdn-datasource-docs");
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcFile);
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New(c.pcType, pDocument));
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (Folder.Path() + "/" + c.pcFile).c_str()));
    for (const char* pcLink : c.Links) pDocument->AddLink("Downstream", pcLink);
    const CATIEditor_var spIEditor(pDocument);
    ASSERT_TRUE(!!spIEditor);
    ASSERT_NE(nullptr, spIEditor->GetEditor()->CreateDefaultWindow());
    EXPECT_EQ(c.pcResult, Ask("Geometry"));
    EXPECT_EQ(S_OK, CATDocumentServices::Remove(*pDocument));
  }
  CATApplicationFrame::DeleteFrame();
  Delete_Session("test");
}

}  // namespace kdn_datasource_test
