// The element collections of the full fixture, read through the schema
// manager and checked getter by getter: object and relation types with their
// actions, descriptions, tree references, node settings, conditions and
// relationships; attribute definitions; data sources with the texts of the
// schema's display-name catalogue; global and node forms with nested frames,
// linked defaults and lengths; a PDM tree with a relation level below an
// object level, rendered exactly; and the single elements and collections
// the fixture held from the start.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CATListPtrKDNPdmTreeRel.h"
#include "CATListPtrKDNSchemaElementBase.h"
#include "CATListPtrKDNSchemaFormAttr.h"
#include "CATListPtrKDNSchemaFormFrame.h"
#include "CATMsgCatalog.h"
#include "KDNBoundingBoxAttributes.h"
#include "KDNCatiaEnvironment.h"
#include "KDNCatiaEnvironmentDefinitions.h"
#include "KDNCatiaNodeBehavior.h"
#include "KDNCatiaNodeBehaviorDefinitions.h"
#include "KDNContextAction.h"
#include "KDNIPdmObjNode.h"
#include "KDNPasswordEncryption.h"
#include "KDNPdmTree.h"
#include "KDNPdmTreeRel.h"
#include "KDNSchema.h"
#include "KDNSchemaAttribute.h"
#include "KDNSchemaAttributeRep.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaDataSourceValue.h"
#include "KDNSchemaDateFormat.h"
#include "KDNSchemaDateValue.h"
#include "KDNSchemaDescription.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaFormFrame.h"
#include "KDNSchemaLoaderTestSupport.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaRelationship.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionSettings.h"
#include "KDNSupportLegacyEmbeddedInstances.h"
#include "KDNTestSupport.h"

using kdn_schema_test::Narrow;
using kdn_test::Flag;
using kdn_test::Join;

namespace {

// Loads full.xml as the current schema, with the environment it needs and
// the fixture folder on the catalogue path (the schema's display names).
class FullSchemaElements : public kdn_schema_test::SchemaLoaderTest {
 protected:
  // The order matters: the base class prepares first, then the environment is set, then the
  // catalogue cache is dropped, and only then is the schema loaded. Googletest skips the test body
  // after a fatal failure in SetUp but still calls TearDown, so the bodies may dereference
  // m_pSchema without a check of their own.
  void SetUp() override {
    kdn_schema_test::SchemaLoaderTest::SetUp();
    // The data source "Sprache" names this variable as the source of its value. A value inherited
    // from the shell could replace the "Deutsch" that the single-value case expects, so the
    // variable is removed.
    m_CatalogueEnv.Unset("KDN_TEST_LANGUAGE");
    // Two folders joined by a colon: the fixture's own catalogue folder comes first, the program's
    // message catalogues second.
    m_CatalogueEnv.Set("CATMsgCatalogPath",
                       kdn_schema_test::FixtureDir() + ":" + kdn_test::SourceDir() + "/resources/msgcatalog");
    m_CatalogueEnv.Set("KDN_TEST_EXMAP_ROOT", m_TempDir);
    // Texts looked up earlier in the same process may come from another path, so the cache is
    // dropped after the path has changed and before the load or a getter asks for a text.
    CATMsgCatalog::ResetCache();
    const std::string path = kdn_schema_test::FixtureDir() + "/full.xml";
    // ErrorOf gives an empty text for success, so comparing with "" instead of testing the HRESULT
    // puts the loader's own message into the failure output.
    ASSERT_EQ(kdn_schema_test::ErrorOf(GlobalSchemaManager.InitFromFile(path.c_str())), "");
    ASSERT_EQ(S_OK, KDNSchemaUtil::GetCurrentSchemaPtr(&m_pSchema));
    ASSERT_NE(m_pSchema, nullptr);
  }
  // Undoes SetUp from the inside out: the borrowed pointer goes before the manager is emptied, and
  // the environment is restored before the cache is reset, so that the next lookup reads from the
  // restored path. The base class comes last, as it came first in SetUp.
  void TearDown() override {
    m_pSchema = nullptr;
    GlobalSchemaManager.Empty();
    m_CatalogueEnv.Restore();
    CATMsgCatalog::ResetCache();
    kdn_schema_test::SchemaLoaderTest::TearDown();
  }

  // Borrowed from the schema manager and not deleted here. It and every element pointer taken from
  // it must not be used after TearDown empties the manager.
  KDNSchema* m_pSchema = nullptr;

 private:
  // Restored explicitly in TearDown, because the catalogue reset has to follow the restoring of
  // the path.
  kdn_test::EnvGuard m_CatalogueEnv;
};

// ---- helpers: each answers "-" where an element is missing ----

// The entries as "a;b;c".
std::string Listed(const CATListValCATUnicodeString& iList) { return Join(iList, ";"); }

// Uses EXPECT, not ASSERT: a failed lookup is reported with its name, yet the remaining cases of
// the table still run. The result can therefore be null, and callers must check it or pass it on
// to a helper that accepts null.
KDNSchemaObject* Object(KDNSchema& s, const char* pcName) {
  KDNSchemaObject* pObject = nullptr;
  EXPECT_EQ(S_OK, s.GetObjectPtr(pcName, &pObject)) << pcName;
  return pObject;
}

// Several relations can share a name, and pcInfo selects among them. The empty default does not
// mean "the relation without info": for "Part Dokument" it gives the one whose info is
// "Zeichnungsableitung-Ä", while "Ansicht" gives the other.
KDNSchemaRelation* Relation(KDNSchema& s, const char* pcName, const char* pcInfo = "") {
  KDNSchemaRelation* pRelation = nullptr;
  EXPECT_EQ(S_OK, s.GetRelationPtr(pcName, &pRelation, pcInfo)) << pcName << " / " << pcInfo;
  return pRelation;
}

// Looks among the schema's own forms; the forms of object and relation types are reached through
// NodeForm instead.
KDNSchemaForm* GlobalForm(KDNSchema& s, const char* pcName) {
  KDNSchemaForm* pForm = nullptr;
  EXPECT_EQ(S_OK, s.GetFormPtr(pcName, &pForm)) << pcName;
  return pForm;
}

// A form of the node, as the node holds it (forms of nodes are the ones the
// manager links to their definitions).
KDNSchemaForm* NodeForm(const KDNSchemaNode* pNode, const char* pcName) {
  // A null node gives a null form without a further failure, because the lookup that produced the
  // node has already reported one. Relations can be passed as well as objects.
  KDNSchemaForm* pForm = nullptr;
  if (pNode) { EXPECT_EQ(S_OK, pNode->GetFormPtr(pcName, &pForm)) << pcName; }
  return pForm;
}

// The form attribute of the Index-th element of the form; null for a frame
// or an element of another tag.
KDNSchemaFormAttr* FormAttr(const KDNSchemaForm* pForm, int Index) {
  // Index counts from 1, as in the schema's other collections. An index out of reach or a missing
  // form ends in null with no failure reported, so a case shows it as "-" in its text.
  KDNSchemaFormElement* pElement = nullptr;
  KDNSchemaFormAttr* pAttr = nullptr;
  // The result of GetAttributeElement is not tested; whether the element is an attribute is read
  // from pAttr, which stays null for a frame.
  if (pForm && SUCCEEDED(pForm->GetFormElementPtr(Index, &pElement)) && pElement)
    pElement->GetAttributeElement(&pAttr);
  return pAttr;
}

// The elements of a form or frame: "F:name[display](...)" for a frame,
// "A:", "K:" and "C:" with the name for the three attribute tags, "-" for
// any other tag; at every depth, in order.
template <class T>
std::string Describe(const T* pContainer) {
  // Calls itself for each frame, so the brackets mirror the nesting. A frame "Optionen" without
  // display name that holds one custom attribute becomes "F:Optionen[](C:Nur-geänderte)". A null
  // container gives an empty text, since the loop condition tests it first.
  std::string text;
  for (int i = 1; pContainer && i <= pContainer->GetFormElementCount(); i++) {
    KDNSchemaFormElement* pElement = nullptr;
    EXPECT_EQ(S_OK, pContainer->GetFormElementPtr(i, &pElement));
    // Stops with what was gathered so far, so the comparison fails and its output shows at which
    // position the element was missing.
    if (!pElement) return text + "?";
    text += i > 1 ? "," : "";
    KDNSchemaFormFrame* pFrame = nullptr;
    KDNSchemaFormAttr* pAttr = nullptr;
    // Both getters are asked for every element, and the one that does not apply leaves its pointer
    // null. The branches below need both the tag test and the matching pointer.
    pElement->GetFrameElement(&pFrame);
    pElement->GetAttributeElement(&pAttr);
    // If no branch fits, the last one tells two situations apart: "-" for an element that is
    // neither frame nor attribute, and "?" for one that gave a pointer although no tag test
    // matched it.
    if (pElement->IsFrame() && pFrame)
      text += "F:" + Narrow(pFrame->GetName()) + "[" + Narrow(pFrame->GetDisplayName()) + "](" + Describe(pFrame) + ")";
    else if (pElement->IsAttribute() && pAttr) text += "A:" + Narrow(pAttr->GetName());
    else if (pElement->IsKdnAttribute() && pAttr) text += "K:" + Narrow(pAttr->GetName());
    else if (pElement->IsCusAttr() && pAttr) text += "C:" + Narrow(pAttr->GetName());
    else text += pFrame || pAttr ? "?" : "-";
  }
  return text;
}

// The display names of the form's attributes at every depth, as the widgets
// show them (own, else of the linked definition).
template <class T>
std::string DisplayNames(const T* pContainer) {
  // Works from the pointers alone, without the tag tests of Describe. An element that is neither
  // frame nor attribute adds nothing, which is why the fourth element of "SelectChildNodes" is
  // absent here but appears as "-" in Describe.
  std::string text;
  for (int i = 1; pContainer && i <= pContainer->GetFormElementCount(); i++) {
    KDNSchemaFormElement* pElement = nullptr;
    // Unlike Describe, this reports no failure of its own; the "?" makes the comparison of the
    // case fail.
    if (FAILED(pContainer->GetFormElementPtr(i, &pElement)) || !pElement) return text + "?";
    KDNSchemaFormFrame* pFrame = nullptr;
    KDNSchemaFormAttr* pAttr = nullptr;
    pElement->GetFrameElement(&pFrame);
    pElement->GetAttributeElement(&pAttr);
    if (pFrame) text += "(" + DisplayNames(pFrame) + ")";
    else if (pAttr) text += "[" + Narrow(pAttr->GetDisplayName()) + "]";
  }
  return text;
}

// Covers the direct elements only and does not enter frames.
std::string Lengths(const KDNSchemaForm* pForm) {
  std::string text;
  for (int i = 1; pForm && i <= pForm->GetFormElementCount(); i++) {
    KDNSchemaFormAttr* pAttr = FormAttr(pForm, i);
    // Starting at -1 keeps an element without a form attribute recognisable as "-1/-1", since the
    // length call is then left out.
    int Visible = -1, Allowed = -1;
    if (pAttr) pAttr->GetVisibleAndAllowedLength(&Visible, &Allowed);
    text += (i > 1 ? " " : "") + std::to_string(Visible) + "/" + std::to_string(Allowed);
  }
  return text;
}

// Name of the attribute found by tag, "E_FAIL" for a quiet miss.
std::string FindByTag(const KDNSchemaForm* pForm, const char* pcName, const char* pcTag) {
  if (!pForm) return "-";
  KDNSchemaFormAttr* pAttr = nullptr;
  // Success is not expected here: a miss is a legitimate answer that the callers compare as text,
  // so the result is kept and sorted out below.
  const HRESULT hr = pForm->GetFormAttrWithKdnAttrInfo(pcName, pcTag, &pAttr);
  // A quiet miss needs all three signs: the code E_FAIL, an untouched null pointer and no error
  // text. A miss that also leaves a message is reported as "failed: " with that text, and so is a
  // success without an attribute.
  if (hr == E_FAIL && !pAttr && kdn_schema_test::ErrorOf(hr).empty()) return "E_FAIL";
  return SUCCEEDED(hr) && pAttr ? Narrow(pAttr->GetName()) : "failed: " + kdn_schema_test::ErrorOf(hr);
}

// One walk for two separate lists of the same node: bCustomExpand chooses the custom expand trees,
// otherwise the filtered-models trees are read.
std::string TreeNames(const KDNSchemaObject* pObject, bool bCustomExpand) {
  std::string text;
  // A null object counts as zero trees and gives an empty text, so neither getter is called on it.
  const int Count = !pObject                ? 0
                    : bCustomExpand ? pObject->GetCustomExpandPdmTreeCount()
                                    : pObject->GetFilteredModelsForPartPdmTreeCount();
  for (int i = 1; i <= Count; i++) {
    KDNPdmTree* pTree = nullptr;
    const HRESULT hr = bCustomExpand ? pObject->GetCustomExpandPdmTreePtr(i, &pTree)
                                     : pObject->GetFilteredModelsForPartPdmTreePtr(i, &pTree);
    text += (i > 1 ? ";" : "") + (SUCCEEDED(hr) && pTree ? Narrow(pTree->GetName()) : std::string("?"));
  }
  return text;
}

// Two kinds of field are mixed on purpose. The multiple-expand and show-name fields are texts and
// keep the spelling of the file, so "true" and "TRUE" both occur in the expectations; the two Flag
// fields are already evaluated and appear as 0 or 1.
std::string Relationship(const KDNSchemaRelationship* p) {
  if (!p) return "-";
  return Narrow(p->GetName()) + "|" + Narrow(p->GetDisplayName()) + "|" + Narrow(p->GetMultipleExpand()) + "|" +
         Flag(p->GetSetMultiExpandLevels()) + "|" + Narrow(p->GetShowNameInPdmTree()) + "|" +
         Flag(p->GetShowInContext());
}

// The last four digits stand for file name, part number, auto name and derived, in this order.
// "1010" for "cad_file_name" therefore means a file name that is named automatically, and "0100"
// for "item_number" a part number.
std::string AttributeText(const KDNSchemaAttribute* p) {
  if (!p) return "-";
  return Narrow(p->GetDisplayName()) + "|" + Narrow(p->GetDataSourceName()) + "|" + Narrow(p->GetKdnAttrInfoString()) +
         "|" + Flag(p->GetIsFileName()) + Flag(p->GetIsPartNumber()) + Flag(p->GetAutoName()) +
         Flag(p->GetIsDerived());
}

KDNSchemaDataSource* DataSource(KDNSchema& s, const char* pcName) {
  KDNSchemaDataSource* pSource = nullptr;
  EXPECT_EQ(S_OK, s.GetDataSourcePtr(pcName, &pSource)) << pcName;
  return pSource;
}

// "name/display name/value/display value" of every value, as shown.
std::string ShownValues(KDNSchemaDataSource* pSource) {
  // A null source has a count of zero and gives an empty text. Empty parts keep their slashes, so
  // a value with a name only appears as "matt/matt//".
  std::string text;
  const int Count = pSource ? pSource->GetValuesCount() : 0;
  for (int i = 1; i <= Count; i++) {
    KDNSchemaDataSourceValue* pValue = nullptr;
    if (FAILED(pSource->GetValuePtr(i, &pValue)) || !pValue) return text + "?";
    CATUnicodeString usName, usDisplayName, usValue, usDisplayValue;
    // This call gives the texts as a user sees them, after the catalogue lookup and the fallbacks.
    // The single getters of the same value return the raw keys instead, which another case checks.
    EXPECT_EQ(S_OK, pValue->GetNamesAndValues(&usName, &usDisplayName, &usValue, &usDisplayValue));
    text += (i > 1 ? ";" : "") + Narrow(usName) + "/" + Narrow(usDisplayName) + "/" + Narrow(usValue) + "/" +
            Narrow(usDisplayValue);
  }
  return text;
}

// Accepts the null that DataSource returns after a failed lookup, so the two calls can be nested
// without a check between them.
KDNSchemaDataSourceValue* Value(KDNSchemaDataSource* pSource, int Index) {
  KDNSchemaDataSourceValue* pValue = nullptr;
  if (pSource) { EXPECT_EQ(S_OK, pSource->GetValuePtr(Index, &pValue)); }
  return pValue;
}

KDNPdmTree* Tree(KDNSchema& s, const char* pcName) {
  KDNPdmTree* pTree = nullptr;
  EXPECT_EQ(S_OK, s.GetPdmTreePtr(pcName, &pTree)) << pcName;
  return pTree;
}

// One row of a case table. Get gathers the results of several getters into one text, so that a
// single comparison covers them and a mismatch shows all of them side by side. It must return a
// text even when an element is missing.
struct ElementCase {
  const char* pcName;
  // The lambdas name no return type, so all returns of one lambda must deduce the same type. That
  // is why early exits are written as std::string("-") and not as a plain literal.
  std::function<std::string(KDNSchema&)> Get;
  const char* pcExpected;
};

// ---- object types -------------------------------------------------------------------------

const ElementCase kObjectCases[] = {
    {"identity and presentation",
     [](KDNSchema& s) {
       KDNSchemaObject* p = Object(s, "Dokument-Ä");
       if (!p) return std::string("-");
       CATUnicodeString usName, usValue;
       EXPECT_EQ(S_OK, p->GetPdmSettingFilter(&usName, &usValue));
       // Empty parts stay visible between the bars: the expected "item_number||Oberfläche" says
       // that the text of GetIsDefaultFor is empty for this type.
       return Narrow(p->GetDisplayName()) + "|" + Narrow(p->GetIcon()) + "|" + Narrow(p->GetNXIcon()) + "|" +
              Narrow(usName) + "=" + Narrow(usValue) + "|" + Narrow(p->GetDefaultSortAttribute()) + "|" +
              Narrow(p->GetIsDefaultFor()) + "|" + Narrow(p->GetTooltipAttribute());
     },
     "Dokument|I_KdnDocument|I_KdnDocument_NX|Standort=München|item_number||Oberfläche"},
    {"an object without filter, tooltip or second icon",
     [](KDNSchema& s) {
       KDNSchemaObject* p = Object(s, "Part");
       // The dummy texts prove that the call writes its outputs. Without a filter it still returns
       // S_OK and empties both, giving "="; had it left them alone, the text would read "x=y".
       CATUnicodeString usName = "x", usValue = "y";
       if (p) { EXPECT_EQ(S_OK, p->GetPdmSettingFilter(&usName, &usValue)); }
       return p ? Narrow(p->GetNXIcon()) + "|" + Narrow(usName) + "=" + Narrow(usValue) + "|" +
                      Narrow(p->GetTooltipAttribute())
                : "-";
     },
     "|=|"},
    {"actions: the named direct children",
     [](KDNSchema& s) {
       KDNSchemaObject* p = Object(s, "Dokument-Ä");
       // The digits check one name that is in the list and one that is not: "Query" gives 1,
       // "Load" gives 0.
       return p ? Listed(p->GetActions()) + " " + Flag(p->IsAction("Query")) + Flag(p->IsAction("Load")) : "-";
     },
     "Create;Query 10"},
    {"context actions: where, default and CATIA window",
     [](KDNSchema& s) {
       KDNSchemaObject* p = Object(s, "Dokument-Ä");
       if (!p) return std::string("-");
       std::string text = Listed(p->GetContextActions());
       // The first three names are configured for this type. "Expand" is not, although the type
       // "Part" has it, and stands for an action unknown to the node.
       for (const char* pcAction : {"OpenInNewPdmWindow", "Properties", "Lock", "Expand"}) {
         // 7 is neither true nor false, so it reveals whether the call wrote the flag. For the
         // unknown "Expand" the expected ":7:0" shows an empty text and an untouched flag, so
         // callers have to initialise the flag themselves.
         unsigned char bDefault = 7;
         // Asked first: the default flag is an output of this call.
         const std::string usedIn = Narrow(p->ShowContextActionIn(pcAction, &bDefault));
         text += " " + usedIn + ":" + Flag(bDefault) + ":" + Flag(p->RemoveContextActionFromCatiaWindow(pcAction));
       }
       return text;
     },
     "OpenInNewPdmWindow;Properties;Lock PdmWindow|QueryDialog:0:0 QueryDialog:1:1 PdmWindow:0:0 :7:0"},
    {"context action objects in order",
     [](KDNSchema& s) {
       KDNSchemaObject* p = Object(s, "Dokument-Ä");
       CATListPtrKDNSchemaElementBase Actions;
       if (!p || FAILED(p->GetFullContextActions(&Actions))) return std::string("-");
       std::string text;
       for (int i = 1; i <= Actions.Size(); i++) {
         // The list is typed on the common base class and static_cast checks nothing at run time.
         // The cast relies on GetFullContextActions filling the list with context actions only.
         const KDNContextAction* pAction = static_cast<const KDNContextAction*>(Actions[i]);
         text += (i > 1 ? ";" : "") + Narrow(pAction->GetName()) + ":" + Flag(pAction->IsDefaultAction());
       }
       return text;
     },
     "OpenInNewPdmWindow:0;Properties:1;Lock:0"},
    {"custom context actions with their dialogs and command headers",
     [](KDNSchema& s) {
       KDNSchemaObject* p = Object(s, "Dokument-Ä");
       CATListValCATUnicodeString Names, UsedIn, Confirm, Multiple, CmdHeaderIds;
       CATListPtrKDNSchemaElementBase Dialogs;
       if (!p) return std::string("-");
       // The six outputs are parallel lists: entry i of each belongs to the same action.
       // "Freigeben-Ä" has "PdmWindow|QueryDialog", "false", "true" and the dialog "Freigabe-Ö" in
       // first place, and "Prüfen" has the second entries. The header ids are composed of node
       // name, action name and "_CmdHdr".
       const HRESULT hr = p->GetCustomContextActionInfo(&Names, &UsedIn, &Confirm, &Multiple, &Dialogs, &CmdHeaderIds);
       if (FAILED(hr)) return "failed: " + kdn_schema_test::ErrorOf(hr);
       std::string dialogs;
       // An action without a dialog holds a null entry instead of being left out, otherwise the
       // later dialogs would move to the wrong action. The expected "Freigabe-Ö;-" shows this for
       // "Prüfen".
       for (int i = 1; i <= Dialogs.Size(); i++)
         dialogs += (i > 1 ? ";" : "") + (Dialogs[i] ? Narrow(Dialogs[i]->GetName()) : std::string("-"));
       return Listed(Names) + " " + Listed(UsedIn) + " " + Listed(Confirm) + " " + Listed(Multiple) + " " + dialogs +
              " " + Listed(CmdHeaderIds);
     },
     "Freigeben-Ä;Prüfen PdmWindow|QueryDialog;PdmWindow false;true true;false Freigabe-Ö;- "
     "Dokument-Ä_Freigeben-Ä_CmdHdr;Dokument-Ä_Prüfen_CmdHdr"},
    {"the dialog of a custom context action is the node's own form",
     [](KDNSchema& s) {
       KDNSchemaObject* p = Object(s, "Dokument-Ä");
       CATListValCATUnicodeString Names;
       CATListPtrKDNSchemaElementBase Dialogs;
       // Outputs that are not wanted may be passed as null; this call asks for names and dialogs
       // only.
       if (!p || FAILED(p->GetCustomContextActionInfo(&Names, nullptr, nullptr, nullptr, &Dialogs, nullptr)))
         return std::string("-");
       // Compares addresses, not names: the dialog has to be the very form object the node holds,
       // not a copy with equal content. The size is tested first so that the index is valid.
       return std::to_string(Dialogs.Size() == 2 && Dialogs[1] == NodeForm(p, "Freigabe-Ö"));
     },
     "1"},
    {"description attributes: name, program information, embedded object and attribute",
     [](KDNSchema& s) {
       KDNSchemaObject* p = Object(s, "Dokument-Ä");
       const KDNSchemaDescription* pDescription = p ? p->GetDescriptionPtr() : nullptr;
       if (!pDescription) return std::string("-");
       std::string text;
       for (int i = 1; i <= pDescription->GetDescAttrCount(); i++) {
         KDNSchemaAttributeRep* pRep = nullptr;
         if (FAILED(pDescription->GetDescAttrPtr(i, &pRep)) || !pRep) return text + "?";
         // Four parts for each attribute. "owner,0,owned_by_id,keyed_name" is an attribute read
         // through an embedded object, and "KdnPartType,1,," one that is flagged as program
         // information. The "/" in the list is an entry like the others, with its own place in the
         // order.
         text += (i > 1 ? ";" : "") + Narrow(pRep->GetName()) + "," + Flag(pRep->IsKdnInfoAttribute()) + "," +
                 Narrow(pRep->GetEmbeddedObjAttr()) + "," + Narrow(pRep->GetEmbeddedAttr());
       }
       return text;
     },
     "item_number,0,,;/,0,,;KdnPartType,1,,;owner,0,owned_by_id,keyed_name;state,0,,"},
    {"custom expand and filtered-models trees in document order",
     [](KDNSchema& s) {
       KDNSchemaObject* p = Object(s, "Dokument-Ä");
       KDNPdmTree* pForAnyNode = nullptr;
       // The overload without an index chooses a tree for a given node. With an empty node handle
       // it gives "Modelle", which is the first entry of the filtered-models list.
       if (p) { EXPECT_EQ(S_OK, p->GetFilteredModelsForPartPdmTreePtr(&pForAnyNode, KDNIPdmObjNode_var())); }
       // The two lists hold the same trees in opposite order, so a mix-up of the lists or a sorted
       // result would show.
       return TreeNames(p, true) + " " + TreeNames(p, false) + " " +
              (pForAnyNode ? Narrow(pForAnyNode->GetName()) : std::string("-"));
     },
     "Dokumente-Ü;Modelle Modelle;Dokumente-Ü Modelle"},
    {"node settings: built-in keys, file values, the later setting wins",
     [](KDNSchema& s) {
       KDNSchemaObject* p = Object(s, "Dokument-Ä");
       std::string text;
       for (const char* pcName : {"DisallowChildNodeTypesForCreate", "TemplateFileNameDataSource", "Knoten-Einstellung"}) {
         // The start text tells "not written" from "written as empty".
         // "TemplateFileNameDataSource" gives "[]" with S_OK here, so success alone does not mean
         // that a setting has a value.
         CATUnicodeString usValue = "unset";
         if (p) { EXPECT_EQ(S_OK, p->GetSettingValue(pcName, &usValue)) << pcName; }
         text += "[" + Narrow(usValue) + "]";
       }
       CATUnicodeString usValue = "unchanged";
       // A name the node does not know gives E_FAIL and leaves the caller's text as it was, which
       // lets a caller preset a default before asking.
       if (p) { EXPECT_EQ(E_FAIL, p->GetSettingValue("Einstellung-Ü", &usValue)); }
       return text + Narrow(usValue);
     },
     "[Part|CAD][][später gewinnt]unchanged"},
    {"node forms with the node as context",
     [](KDNSchema& s) {
       KDNSchemaObject* p = Object(s, "Dokument-Ä");
       std::string text;
       for (int i = 1; p && i <= p->GetFormCount(); i++) {
         KDNSchemaForm* pForm = nullptr;
         EXPECT_EQ(S_OK, p->GetFormPtr(i, &pForm));
         // The part after "@" is the context of the form, which has to be the name of the node
         // that owns it.
         text += (i > 1 ? ";" : "") + (pForm ? Narrow(pForm->GetName()) + "@" + Narrow(pForm->GetContext()) : "-");
       }
       return text;
     },
     "Freigabe-Ö@Dokument-Ä;Query@Dokument-Ä"},
};

// All cases of the table share one loaded schema, so a case must only read; a change made by one
// would reach those after it. EXPECT keeps the loop going, and the case name tells which row
// failed.
TEST_F(FullSchemaElements, ObjectTypesGiveWhatTheFileConfigures) {
  for (const ElementCase& Case : kObjectCases) EXPECT_EQ(Case.pcExpected, Case.Get(*m_pSchema)) << Case.pcName;
}

// ---- relation types ------------------------------------------------------------------------

const ElementCase kRelationCases[] = {
    {"relations of one name are told apart by their info",
     [](KDNSchema& s) {
       KDNSchemaRelation* pFirst = Relation(s, "Part Dokument");
       KDNSchemaRelation* pView = Relation(s, "Part Dokument", "Ansicht");
       // An address that is never dereferenced. It proves that a failed lookup sets the output to
       // null and does not leave the old value behind; the final 1 in the expected text stands for
       // this.
       KDNSchemaRelation* pMiss = reinterpret_cast<KDNSchemaRelation*>(0x1);
       // Differs from the existing info "Ansicht" only in the first letter. The expected error
       // shows that the info is compared with case and that there is no fallback on the other
       // relation of that name.
       const HRESULT hr = s.GetRelationPtr("Part Dokument", &pMiss, "ansicht");
       return (pFirst ? Narrow(pFirst->GetInfo()) : "-") + "|" + (pView ? Narrow(pView->GetDisplayName()) : "-") +
              "|" + kdn_schema_test::ErrorOf(hr) + "|" + std::to_string(pMiss == nullptr);
     },
     "Zeichnungsableitung-Ä|Teil-Dokument (Ansicht)|KDNMessageUtil.XmlElementMissing_1006 Part Dokument|1"},
    {"permissions, sorting and object names",
     [](KDNSchema& s) {
       KDNSchemaRelation* p = Relation(s, "Part Dokument");
       if (!p) return std::string("-");
       CATUnicodeString usLeft, usRight;
       EXPECT_EQ(S_OK, p->GetLeftObjectName(1, &usLeft));
       EXPECT_EQ(S_OK, p->GetRightObjectName(1, &usRight));
       // Create and expand permission are texts as configured, while sorting is an evaluated flag.
       // The object names are shown as count and first name, so "1:Part" also proves that there is
       // no second left type.
       return Narrow(p->GetNXIcon()) + "|" + Narrow(p->GetCreateAllowed()) + "|" + Narrow(p->GetExpandAllowed()) + "|" +
              Flag(p->GetSortAtExpand()) + "|" + Narrow(p->GetRefSortAttr()) + "|" + Narrow(p->GetInstSortAttr()) + "|" +
              std::to_string(p->GetLeftObjectNamesCount()) + ":" + Narrow(usLeft) + "|" +
              std::to_string(p->GetRightObjectNamesCount()) + ":" + Narrow(usRight);
     },
     "I_KdnPartDoc_NX|true|false|1|item_number|sort_order|1:Part|1:Dokument-Ä"},
    {"sorting switched off reads no sort attribute",
     [](KDNSchema& s) {
       KDNSchemaRelation* p = Relation(s, "Part Dokument", "Ansicht");
       // With sorting off the attribute is expected to be empty, so a caller has to look at the
       // flag first and cannot conclude from the empty text alone that the file names no
       // attribute.
       return p ? Flag(p->GetSortAtExpand()) + "|" + Narrow(p->GetRefSortAttr()) + "|" + Narrow(p->GetCreateAllowed()) +
                      "|" + Narrow(p->GetExpandAllowed())
                : "-";
     },
     "0||false|true"},
    {"relationships of both directions",
     [](KDNSchema& s) {
       KDNSchemaRelation* p = Relation(s, "Part Dokument");
       // The names mirror each other: left to right is "Part Dokument", right to left is "Dokument
       // Part".
       return p ? Relationship(p->GetLeftToRightRelationshipPtr()) + " " +
                      Relationship(p->GetRightToLeftRelationshipPtr())
                : "-";
     },
     "Part Dokument|Dokumente|true|1|true|0 Dokument Part|Verwendet in Teil|TRUE|0|false|1"},
    {"a direction without relationship",
     [](KDNSchema& s) {
       KDNSchemaRelation* p = Relation(s, "Part Dokument", "Ansicht");
       // A direction that is not configured is a null pointer, not an empty relationship, and
       // Relationship turns it into "-".
       return p ? Relationship(p->GetLeftToRightRelationshipPtr()) + " " +
                      Relationship(p->GetRightToLeftRelationshipPtr())
                : "-";
     },
     "Part Dokument Ansicht|Ansichten||0||1 -"},
    {"conditions: a schema setting that holds the value; a server setting without session",
     [](KDNSchema& s) {
       std::string text;
       for (const char* pcInfo : {"Zeichnungsableitung-Ä", "Ansicht"}) {
         KDNSchemaRelation* p = Relation(s, "Part Dokument", pcInfo);
         unsigned char bDefined = 7, bTrue = 7;
         // Returns S_OK whether or not a condition holds; the answer lies in the two flags. A
         // schema setting with the required value gives "11", while a server setting that cannot
         // be asked without a session gives "00".
         if (p) { EXPECT_EQ(S_OK, p->CheckDefinition(&bDefined, &bTrue)); }
         text += (text.empty() ? "" : " ") + Flag(bDefined) + Flag(bTrue);
       }
       KDNSchemaRelation* pNoCondition = Relation(s, "Part BOM");
       unsigned char bDefined = 7, bTrue = 7;
       // A relation without any condition gives 0 for both flags as well. The 7s set before prove
       // that they were written. From the flags alone this cannot be told apart from the server
       // setting above.
       if (pNoCondition) { EXPECT_EQ(S_OK, pNoCondition->CheckDefinition(&bDefined, &bTrue)); }
       return text + " " + Flag(bDefined) + Flag(bTrue);
     },
     "11 00 00"},
    {"a relation's form is linked to the attribute definitions",
     [](KDNSchema& s) {
       KDNSchemaRelation* p = Relation(s, "Part Dokument");
       KDNSchemaForm* pForm = NodeForm(p, "Create-Dokumentlink");
       // "Benennung" is the display name that the link to the attribute definition supplies.
       return pForm ? Narrow(pForm->GetContext()) + " " + DisplayNames(pForm) : "-";
     },
     "Part Dokument [Benennung]"},
};

TEST_F(FullSchemaElements, RelationTypesGiveWhatTheFileConfigures) {
  for (const ElementCase& Case : kRelationCases) EXPECT_EQ(Case.pcExpected, Case.Get(*m_pSchema)) << Case.pcName;
}

// ---- attribute definitions and data sources ---------------------------------------------------------

const ElementCase kAttributeAndDataSourceCases[] = {
    {"attribute definitions: display name, data source, tag, file/part number/auto name/derived",
     [](KDNSchema& s) {
       std::string text;
       for (const char* pcName : {"cad_file_name", "Oberfläche", "released", "item_number"}) {
         KDNSchemaAttribute* p = nullptr;
         EXPECT_EQ(S_OK, s.GetAttributePtr(pcName, &p)) << pcName;
         // Missing parts leave their bars, so "Dateiname|||1010" has neither data source nor tag.
         // "Oberfläche" fills all three texts and is the one derived attribute of the four.
         text += (text.empty() ? "" : " ") + AttributeText(p);
       }
       return text;
     },
     "Dateiname|||1010 Oberfläche-Ü|Oberflächen|SurfaceFinish|0001 Freigegeben|Freigegeben-Ja-Nein||0000 "
     "Sachnummer|||0100"},
    {"program attribute definitions",
     [](KDNSchema& s) {
       std::string text;
       for (const char* pcName : {"KdnExpandLevels", "KdnRelVersion", "KdnDatabase"}) {
         KDNSchemaAttribute* p = nullptr;
         // Program attributes are looked up with a getter of their own, apart from the ordinary
         // definitions of the case before.
         EXPECT_EQ(S_OK, s.GetKdnAttributePtr(pcName, &p)) << pcName;
         text += (text.empty() ? "" : " ") + AttributeText(p);
       }
       return text;
     },
     "Ebenen||ExpandLevels|0000 Version-Ö||RelationVersion|0000 Datenbank|Datenbanken||0000"},
    {"values shown with the texts of the schema's catalogue, falling back without one",
     [](KDNSchema& s) {
       KDNSchemaDataSource* p = DataSource(s, "Oberflächen");
       // The first value has keys the catalogue knows, "K_Blank" and "K_BlankWert", and shows
       // "Blank (unbehandelt)" and "BL – blank". The second has no such texts: its display name
       // falls back on the name "Verzinkt-Ä" and its display value on the value "ZN".
       return p ? Narrow(p->GetType()) + "|" + Narrow(p->GetAdditionalValuesString()) + " " + ShownValues(p) : "-";
     },
     "NameValueList|RecentlyUsedValues blank/Blank (unbehandelt)/BL/BL – blank;Verzinkt-Ä/Verzinkt-Ä/ZN/ZN;"
     "lackiert/lackiert/LK/LK"},
    {"the texts of a value as written, entities decoded once",
     [](KDNSchema& s) {
       KDNSchemaDataSourceValue* p = Value(DataSource(s, "Oberflächen"), 1);
       // The raw counterpart of the previous case: GetDisplayName and GetDisplayValue return the
       // catalogue keys themselves, so code that shows a value to a user has to take
       // GetNamesAndValues.
       return p ? Narrow(p->GetName()) + "|" + Narrow(p->GetDisplayName()) + "|" + Narrow(p->GetValue()) + "|" +
                      Narrow(p->GetDisplayValue()) + "|" + Narrow(p->GetInternalValue()) + "|" +
                      Narrow(p->GetPdmInfo()) + "|" + Narrow(p->GetAction()) + "|" + Narrow(p->GetActionData())
                : "-";
     },
     "blank|K_Blank|BL|K_BlankWert|0x01|surface_finish|SetFinish|finish=BL&lang=de"},
    {"boolean values",
     [](KDNSchema& s) {
       KDNSchemaDataSource* pSource = DataSource(s, "Freigegeben-Ja-Nein");
       KDNSchemaDataSourceValue* pYes = Value(pSource, 1);
       KDNSchemaDataSourceValue* pNo = Value(pSource, 2);
       // Both values are required before either is read. The name is the word shown in the list,
       // the boolean text the meaning behind it: "Ja=true", "Nein=false".
       return pSource && pYes && pNo ? Narrow(pSource->GetType()) + " " + std::to_string(pSource->GetValuesCount()) +
                                           " " + Narrow(pYes->GetName()) + "=" + Narrow(pYes->GetBooleanValue()) +
                                           " " + Narrow(pNo->GetName()) + "=" + Narrow(pNo->GetBooleanValue())
                                     : "-";
     },
     "BooleanValueList 2 Ja=true Nein=false"},
    {"an inline data source is also filed in the schema's table, as an object of its own",
     [](KDNSchema& s) {
       KDNSchemaDataSource* pFiled = DataSource(s, "Oberflächen-inline");
       KDNSchemaFormAttr* pAttr = FormAttr(NodeForm(Object(s, "Dokument-Ä"), "Query"), 3);
       // Element 3 has a linked definition as well. Another case reads "Oberflächen" from its
       // GetDataSourceName, while this pointer leads to "Oberflächen-inline". Name and pointer can
       // thus refer to different sources.
       KDNSchemaDataSource* pInline = pAttr ? pAttr->GetDataSourcePtr() : nullptr;
       // The last digit is 1 because the filed source and the inline source are two objects. Code
       // that wants to know whether they mean the same source must compare names, not addresses.
       return pInline && pFiled ? Narrow(pInline->GetName()) + " " + ShownValues(pInline) + " " +
                                      std::to_string(pInline != pFiled)
                                : "-";
     },
     "Oberflächen-inline matt/matt//;glänzend/glänzend// 1"},
};

TEST_F(FullSchemaElements, AttributeDefinitionsAndDataSourcesGiveWhatTheFileConfigures) {
  for (const ElementCase& Case : kAttributeAndDataSourceCases)
    EXPECT_EQ(Case.pcExpected, Case.Get(*m_pSchema)) << Case.pcName;
}

// ---- forms ---------------------------------------------------------------------------------------

const ElementCase kFormCases[] = {
    {"the forms linked at load, with their info texts",
     [](KDNSchema& s) {
       std::string text;
       for (const char* pcName : {"UpdateRelationToVersion", "ExpandLevelsDialog", "SelectChildNodes"}) {
         KDNSchemaForm* p = GlobalForm(s, pcName);
         // Info text, colon, then the elements. "SelectChildNodes" has no info text and therefore
         // begins with the bare colon; its third nested level is a frame without a name, shown as
         // "F:[Tiefe](C:Tiefe-ß)".
         text += (text.empty() ? "" : " ") + (p ? Narrow(p->GetInfoStr()) + ":" + Describe(p) : "-");
       }
       return text;
     },
     "visible=true|title=false:K:KdnRelVersion visible=false:K:KdnExpandLevels :"
     "F:Auswahl[Auswahl-Ä](A:item_number,F:Details[Details-Ö](A:name,F:[Tiefe](C:Tiefe-ß)),C:Alle-auswählen),"
     "F:Optionen[](C:Nur-geänderte),A:Oberfläche,-"},
    {"the link walk reaches every depth; custom attributes keep no defaults",
     [](KDNSchema& s) { return DisplayNames(GlobalForm(s, "SelectChildNodes")); },
     "([Sachnummer]([Benennung]([]))[])([])[Oberfläche-Ü]"},
    {"program form attributes take display name, not tag, from their definition",
     [](KDNSchema& s) {
       KDNSchemaFormAttr* p = FormAttr(GlobalForm(s, "UpdateRelationToVersion"), 1);
       // The definition "KdnRelVersion" has the tag "RelationVersion", yet the tag is empty here
       // while the display name "Version-Ö" was taken over. The final "10" says that the attribute
       // has default program values but no ordinary default values.
       return p ? Narrow(p->GetDisplayName()) + "|" + Narrow(p->GetKdnAttrInfo()) + "|" + Narrow(p->GetEntryAllowed()) +
                      "|" + std::to_string(p->GetDefaultKdnAttrValuesPtr() != nullptr) +
                      std::to_string(p->GetDefaultAttrValuesPtr() != nullptr)
                : "-";
     },
     "Version-Ö||true|10"},
    {"direct frames of a form and custom attributes of a frame stay on their own level",
     [](KDNSchema& s) {
       KDNSchemaForm* p = GlobalForm(s, "SelectChildNodes");
       CATListPtrKDNSchemaFormFrame Frames;
       // An empty list is treated like a failure, since the loop below would otherwise have
       // nothing to check.
       if (!p || FAILED(p->GetDirectChildFrames(&Frames)) || Frames.Size() < 1) return std::string("-");
       std::string text = Narrow(p->GetDefaultSortAttribute());
       for (int i = 1; i <= Frames.Size(); i++) {
         CATListPtrKDNSchemaFormAttr CusAttrs;
         // Only custom attributes directly in the frame are collected. "Auswahl" gives
         // "Alle-auswählen" but not "Tiefe-ß", which lies two frames deeper. The nested frame
         // "Details" is missing from the outer list for the same reason.
         EXPECT_EQ(S_OK, Frames[i]->GetCusAttrs(&CusAttrs));
         text += " " + Narrow(Frames[i]->GetName()) + ":" + Narrow(Frames[i]->GetInfoStr()) + ":";
         for (int j = 1; j <= CusAttrs.Size(); j++) text += (j > 1 ? "," : "") + Narrow(CusAttrs[j]->GetName());
       }
       return text;
     },
     "item_number Auswahl:visible=true|title=true:Alle-auswählen Optionen::Nur-geänderte"},
    {"found by tag: own tag, tag of the definition, outside frames only",
     [](KDNSchema& s) {
       KDNSchemaForm* pQuery = NodeForm(Object(s, "Dokument-Ä"), "Query");
       KDNSchemaForm* pSelect = GlobalForm(s, "SelectChildNodes");
       // An empty name leaves the tag to decide. "SurfaceFinish" is the tag of the definition of
       // "Oberfläche", so it is found through the link. When a name is given, name and tag must
       // both match: "Werkstoff-Ä" exists without the tag "PartNumber" and ends in a quiet miss.
       return FindByTag(pQuery, "", "PartNumber") + " " + FindByTag(pQuery, "", "SurfaceFinish") + " " +
              FindByTag(pQuery, "Werkstoff-Ä", "PartNumber") + " " + FindByTag(pSelect, "", "SurfaceFinish");
     },
     "item_number Oberfläche E_FAIL Oberfläche"},
    {"form attribute texts as written",
     [](KDNSchema& s) {
       KDNSchemaFormAttr* p = FormAttr(NodeForm(Object(s, "Dokument-Ä"), "Query"), 1);
       // Texts are compared as they stand, including numbers and truth values: the column width is
       // "25" and the entry permission "false", and turning them into numbers or flags is left to
       // the caller.
       return p ? Narrow(p->GetDisplayName()) + "|" + Narrow(p->GetWidgetType()) + "|" + Narrow(p->GetMode()) + "|" +
                      Narrow(p->GetListViewRelevant()) + "|" + Narrow(p->GetResultColumnWidth()) + "|" +
                      Narrow(p->GetServerMethod()) + "|" + Narrow(p->GetEntryAllowed()) + "|" +
                      Narrow(p->GetDisplayNlsValue()) + "|" + Narrow(p->GetAttrType())
                : "-";
     },
     "Teilenummer|SingleLineEditor|update|true|25|KDN_Suche-Ä|false|true|GenericString"},
    {"form attribute flags: required, display only and update exactly \"true\"; part number and auto name any case",
     [](KDNSchema& s) {
       KDNSchemaForm* pForm = NodeForm(Object(s, "Dokument-Ä"), "Query");
       std::string text;
       for (int i = 1; pForm && i <= pForm->GetFormElementCount(); i++) {
         KDNSchemaFormAttr* p = FormAttr(pForm, i);
         // Five digits for each element: required, display only, update, part number, auto name.
         // The first element's "10111" sets all but display only, and the third element's "01000"
         // sets display only alone.
         text += (i > 1 ? " " : "") + (p ? Flag(p->IsRequired()) + Flag(p->IsDisplayOnly()) +
                                               Flag(p->UpdateFormIfModified()) + Flag(p->GetIsPartNumber()) +
                                               Flag(p->GetAutoName())
                                         : std::string("-"));
       }
       return text;
     },
     "10111 00000 01000 00000 00000"},
    {"display names and data source names fall back on the linked definition",
     [](KDNSchema& s) {
       KDNSchemaForm* pForm = NodeForm(Object(s, "Dokument-Ä"), "Query");
       std::string text;
       for (int i = 1; pForm && i <= pForm->GetFormElementCount(); i++) {
         KDNSchemaFormAttr* p = FormAttr(pForm, i);
         // An own display name wins over the linked one: the first element shows "Teilenummer",
         // where the definition of "item_number" would give "Sachnummer". The third shows
         // "Oberfläche-Ü" and "Oberflächen", both from its definition, and the fourth has neither
         // name.
         text += (i > 1 ? ";" : "") + (p ? Narrow(p->GetDisplayName()) + "|" + Narrow(p->GetDataSourceName()) : "-");
       }
       return text;
     },
     "Teilenummer|;Werkstoff|Werkstoffe;Oberfläche-Ü|Oberflächen;|;Dateiname|"},
    {"embedded object attributes",
     [](KDNSchema& s) {
       KDNSchemaFormAttr* p = FormAttr(NodeForm(Object(s, "Dokument-Ä"), "Query"), 4);
       // The fourth element is the one that showed no display name above. It reads the attribute
       // "keyed_name" of the object that "owned_by_id" refers to.
       return p ? Narrow(p->GetEmbeddedObjAttr()) + "." + Narrow(p->GetEmbeddedAttr()) : "-";
     },
     "owned_by_id.keyed_name"},
    {"lengths: own numbers in any notation, else the schema's 32 and 128",
     [](KDNSchema& s) {
       // Visible and allowed length fall back separately: "12/128" has its own visible length and
       // the schema's allowed one, "30/8" has both of its own. The sixth pair belongs to the
       // expand-levels form.
       return Lengths(NodeForm(Object(s, "Dokument-Ä"), "Query")) + " " + Lengths(GlobalForm(s, "ExpandLevelsDialog"));
     },
     "30/8 32/128 32/128 12/128 32/128 5/128"},
};

TEST_F(FullSchemaElements, FormsGiveWhatTheFileConfigures) {
  for (const ElementCase& Case : kFormCases) EXPECT_EQ(Case.pcExpected, Case.Get(*m_pSchema)) << Case.pcName;
}

// ---- the single elements and the collections of the first fixture -------------------------------------

std::string TreeText(KDNPdmTree* pTree) {
  // The display name of a tree is a catalogue key and is translated through the current schema,
  // not through one passed in. This works because SetUp loads the fixture as the current schema. A
  // key without a text leaves nothing before the colon, as for the tree "Modelle".
  CATUnicodeString usText;
  if (!pTree || FAILED(pTree->ToAsciiString(&usText))) return "-";
  return Narrow(KDNSchemaUtil::GetCurrentSchemaNlsString(pTree->GetDisplayName(), 0)) + ":" + Narrow(usText);
}

const ElementCase kFirstCollectionCases[] = {
    {"session settings: login method and legacy embedded instances",
     [](KDNSchema& s) {
       KDNSessionSettings* pSession = nullptr;
       KDNPasswordEncryption* pPassword = nullptr;
       KDNSupportLegacyEmbeddedInstances* pLegacy = nullptr;
       // The order of the tests matters: || stops at the first failure, so the session pointer is
       // used only after it was found to be set, and the two inner pointers are read only when the
       // whole chain succeeded.
       if (FAILED(s.GetSessionSettingsPtr(&pSession)) || !pSession ||
           FAILED(pSession->GetPasswordEncryptionPtr(&pPassword)) || !pPassword ||
           FAILED(pSession->GetSupportLegacyEmbeddedInstancesPtr(&pLegacy)) || !pLegacy)
         return std::string("-");
       return Narrow(pPassword->GetName()) + "|" + Narrow(pPassword->GetWindowsUserNameEnvVar()) + "|" +
              Narrow(pPassword->GetCustomLoginTokenUrl()) + "|" + Narrow(pPassword->GetOAuthClientId()) + "|" +
              Narrow(pPassword->GetOAuthRedirectUri()) + "|" + Flag(pLegacy->GetValue());
     },
     "WinAuth|USER|https://login.example.com/token|catia-Ω|http://127.0.0.1:8765/|1"},
    {"CATIA environment: entries with and without default value",
     [](KDNSchema& s) {
       KDNCatiaEnvironmentDefinitions* pDefinitions = nullptr;
       if (FAILED(s.GetCatiaEnvironmentDefinitions(&pDefinitions)) || !pDefinitions) return std::string("-");
       std::string text = Flag(pDefinitions->GetLoadOthersReadOnly());
       for (int i = 1; i <= pDefinitions->GetCatiaEnvironmentCount(); i++) {
         KDNCatiaEnvironment* p = nullptr;
         if (FAILED(pDefinitions->GetCatiaEnvironmentPtr(i, &p)) || !p) return text + "?";
         // The flag before the default value is needed to tell "no default" from an empty one.
         // "CATIA_UMGEBUNG" ends in "1|Serie" and "CATIA_RELEASE" in "0|".
         text += " " + Narrow(p->GetCatiaEnvName()) + "|" + Narrow(p->GetPdmAttrName()) + "|" +
                 Narrow(p->GetNlsDisplayName()) + "|" + Flag(p->ContainsDefaultValue()) + "|" +
                 Narrow(p->GetDefaultValue());
       }
       return text;
     },
     "1 CATIA_UMGEBUNG|cad_environment|Umgebung-Ä|1|Serie CATIA_RELEASE|cad_release|Release|0|"},
    {"CATIA node behaviours: flags and entries",
     [](KDNSchema& s) {
       KDNCatiaNodeBehaviorDefinitions* pDefinitions = nullptr;
       if (FAILED(s.GetCatiaNodeBehaviorDefinitionsPtr(&pDefinitions)) || !pDefinitions) return std::string("-");
       std::string text = Flag(pDefinitions->IgnoreLeafComponents()) + Flag(pDefinitions->AllowDeactivatedNodes());
       for (int i = 1; i <= pDefinitions->GetCatiaNodeBehaviorCount(); i++) {
         KDNCatiaNodeBehavior* p = nullptr;
         if (FAILED(pDefinitions->GetCatiaNodeBehaviorPtr(i, &p)) || !p) return text + "?";
         // A behaviour may go without a part number prefix: "Component||Ignore" has none, while
         // "Part|NT-|SkipNode" names one.
         text += " " + Narrow(p->GetCatiaNodeType()) + "|" + Narrow(p->GetPartNumberPrefix()) + "|" +
                 Narrow(p->GetBehavior());
       }
       return text;
     },
     "11 Component||Ignore Part|NT-|SkipNode"},
    {"bounding-box attribute names",
     [](KDNSchema& s) {
       KDNBoundingBoxAttributes* p = nullptr;
       if (FAILED(s.GetBoundingBoxAttributesPtr(&p)) || !p) return std::string("-");
       // Minimum before maximum for each axis, with x first. The fixture's names follow the same
       // pattern, so swapped getters would show in the text.
       return Narrow(p->GetXMinAttr()) + "," + Narrow(p->GetXMaxAttr()) + "," + Narrow(p->GetYMinAttr()) + "," +
              Narrow(p->GetYMaxAttr()) + "," + Narrow(p->GetZMinAttr()) + "," + Narrow(p->GetZMaxAttr());
     },
     "bb_x_min,bb_x_max,bb_y_min,bb_y_max,bb_z_min,bb_z_max"},
    {"the date format in use is the first, with its parts in order",
     [](KDNSchema& s) {
       // Takes no name or index, so the schema decides which format counts. The name "Datum-DE"
       // identifies the chosen one.
       KDNSchemaDateFormat* p = nullptr;
       if (FAILED(s.GetDateFormatPtr(&p)) || !p) return std::string("-");
       std::string text = Narrow(p->GetName()) + " [" + Narrow(p->GetSeparator()) + "]";
       for (int i = 1; i <= p->GetValuesCount(); i++) {
         KDNSchemaDateValue* pValue = nullptr;
         if (FAILED(p->GetValuePtr(i, &pValue)) || !pValue) return text + "?";
         // The length of a date part is a text, not a number, and the parts come in the order in
         // which a date is written: day, month, year, with the separator "." between them.
         text += " " + Narrow(pValue->GetName()) + ":" + Narrow(pValue->GetLength());
       }
       return text;
     },
     "Datum-DE [.] day:2 month:2 year:4"},
    {"value lists; display names that are no catalogue keys fall back on the names",
     [](KDNSchema& s) { return ShownValues(DataSource(s, "Werkstoffe")) + " " + ShownValues(DataSource(s, "Templates")); },
     "Stahl/Stahl/S235/S235;Aluminium/Aluminium/AlMg3/AlMg3 Teil-Vorlage.CATPart/Teil-Vorlage.CATPart//"},
    {"a single value without its variable; session data sources without a session",
     [](KDNSchema& s) {
       KDNSchemaDataSource* pLanguage = DataSource(s, "Sprache");
       KDNSchemaDataSource* pDatabases = DataSource(s, "Datenbanken");
       KDNSchemaDataSource* pDefault = DataSource(s, "DefaultDatabase");
       if (!pLanguage || !pDatabases || !pDefault) return std::string("-");
       // With the variable unset, "Sprache" still has one value, "Deutsch". The two sources that
       // depend on a session exist and keep their type, but have zero values instead of failing,
       // so callers must expect an empty list before login.
       return Narrow(pLanguage->GetType()) + ":" + Narrow(pLanguage->GetEnvVarForValue()) + ":" +
              ShownValues(pLanguage) + " " + Narrow(pDatabases->GetType()) + ":" +
              Narrow(pDatabases->GetAdditionalValuesString()) + ":" + std::to_string(pDatabases->GetValuesCount()) +
              " " + Narrow(pDefault->GetType()) + ":" + std::to_string(pDefault->GetValuesCount());
     },
     "SingleValue:KDN_TEST_LANGUAGE:Deutsch/Deutsch// PdmSessionAttrValueList:DefaultDatabase:0 "
     "PdmSessionAttrSingleValue:0"},
    {"the first trees: display text and text rendering",
     [](KDNSchema& s) { return TreeText(Tree(s, "Struktur-Ä")) + " " + TreeText(Tree(s, "Modelle")); },
     // Each rendering ends with a blank; the key of the second tree has no text.
     "Struktur:( Part BOM Part BOM ( { Part } ) )  :( Part CAD Part CAD ( { CAD Zeichnung-Ö } ) ) "},
    {"part classes find their file classes in the first trees",
     [](KDNSchema& s) {
       KDNPdmTree* pStructure = Tree(s, "Struktur-Ä");
       KDNPdmTree* pModels = Tree(s, "Modelle");
       CATUnicodeString usAssembly, usSemiFinished;
       CATListValCATUnicodeString Auxiliary;
       if (!pStructure || !pModels) return std::string("-");
       // The main file class is a single text, as a part class has one main file in a tree.
       // Auxiliary classes come as a list, because there can be several.
       EXPECT_EQ(S_OK, pStructure->GetMainCatiaFileClassForPartClass("Baugruppe", &usAssembly));
       EXPECT_EQ(S_OK, pStructure->GetMainCatiaFileClassForPartClass("Halbzeug-ß", &usSemiFinished));
       EXPECT_EQ(S_OK, pModels->GetAuxCatiaFileClassesForPartClass("Einzelteil", &Auxiliary));
       return Narrow(usAssembly) + " " + Narrow(usSemiFinished) + " " + Listed(Auxiliary);
     },
     "CATProduct CATPart CATDrawing"},
    {"the part type: trees, default action, description, node setting and create form",
     [](KDNSchema& s) {
       KDNSchemaObject* p = Object(s, "Part");
       if (!p || !p->GetDescriptionPtr()) return std::string("-");
       unsigned char bDefault = 0;
       // Here "Expand" is configured and is the default action, in contrast to the document type,
       // where the same call gave an empty text.
       const std::string usedIn = Narrow(p->ShowContextActionIn("Expand", &bDefault));
       CATUnicodeString usTemplates;
       EXPECT_EQ(S_OK, p->GetSettingValue("TemplateFileNameDataSource", &usTemplates));
       KDNSchemaForm* pCreate = NodeForm(p, "Create");
       KDNSchemaFormAttr* pMaterial = FormAttr(pCreate, 2);
       // No blank separates the display names of the create form from the data source name of its
       // second element, so the expected text ends in "[Werkstoff]Werkstoffe".
       return TreeNames(p, true) + " " + TreeNames(p, false) + " " + usedIn + ":" + Flag(bDefault) + " " +
              std::to_string(p->GetDescriptionPtr()->GetDescAttrCount()) + " " + Narrow(usTemplates) + " " +
              DisplayNames(pCreate) + (pMaterial ? Narrow(pMaterial->GetDataSourceName()) : "-");
     },
     "Struktur-Ä Modelle PdmWindow:1 2 Templates [Sachnummer][Werkstoff]Werkstoffe"},
    {"relations link several right object types",
     [](KDNSchema& s) {
       KDNSchemaRelation* p = Relation(s, "Part CAD");
       std::string text;
       // A relation can end at more than one object type, so code that follows it must walk all
       // names and not stop at the first. The result keeps their order: "CAD;Zeichnung-Ö".
       for (int i = 1; p && i <= p->GetRightObjectNamesCount(); i++) {
         CATUnicodeString usName;
         EXPECT_EQ(S_OK, p->GetRightObjectName(i, &usName));
         text += (i > 1 ? ";" : "") + Narrow(usName);
       }
       return text + " " + (p ? Relationship(p->GetRightToLeftRelationshipPtr()) : "-");
     },
     "CAD;Zeichnung-Ö CAD Part|Teile||0||1"},
    {"the login form takes display names and data sources from the program attributes",
     [](KDNSchema& s) {
       KDNSchemaForm* p = GlobalForm(s, "Login");
       KDNSchemaFormAttr* pDatabase = FormAttr(p, 3);
       // The third element of the form is the database field; its source "Datenbanken" is the one
       // set in the definition of "KdnDatabase".
       return p ? Narrow(p->GetInfoStr()) + " " + DisplayNames(p) + " " +
                      (pDatabase ? Narrow(pDatabase->GetDataSourceName()) : "-")
                : "-";
     },
     "visible=true|title=true [Benutzer][Passwort][Datenbank] Datenbanken"},
    {"the session configuration form holds a frame with an inline data source",
     [](KDNSchema& s) {
       KDNSchemaForm* p = GlobalForm(s, "PdmSessionConfig");
       KDNSchemaFormElement* pElement = nullptr;
       KDNSchemaFormFrame* pFrame = nullptr;
       if (!p || FAILED(p->GetFormElementPtr(1, &pElement)) || !pElement) return std::string("-");
       pElement->GetFrameElement(&pFrame);
       KDNSchemaFormElement* pInner = nullptr;
       KDNSchemaFormAttr* pAttr = nullptr;
       // If the frame or its first element is missing, the structure of the form is returned
       // alone, so the failure shows what the form holds in place of the expected frame.
       if (!pFrame || FAILED(pFrame->GetFormElementPtr(1, &pInner)) || !pInner) return Describe(p);
       pInner->GetAttributeElement(&pAttr);
       // FormAttr reads the elements of a form only, so the attribute inside the frame is reached
       // by hand. Its inline source lists two languages, of which the first is also the value of
       // the data source "Sprache".
       return Describe(p) + " " + (pAttr && pAttr->GetDataSourcePtr() ? ShownValues(pAttr->GetDataSourcePtr()) : "-");
     },
     "F:Konfiguration[Konfiguration-Ä](C:Sprache-Wahl) Deutsch/Deutsch//;English/English//"},
    {"named settings in the structured forms, stored as written",
     [](KDNSchema& s) {
       std::string text;
       for (const char* pcName : {"AmlCallAttrs", "PsnReferenceCheck"}) {
         CATUnicodeString usValue;
         EXPECT_EQ(S_OK, s.GetSettingValue(pcName, &usValue, 0, 0)) << pcName;
         // The values contain semicolons, commas and equals signs themselves, so brackets mark
         // where each one begins and ends.
         text += "[" + Narrow(usValue) + "]";
       }
       return text;
     },
     "[doGetItem:0;language:de-Ä][Part:state=Released,is_current=1;CAD:state=Freigegeben-Ä]"},
};

TEST_F(FullSchemaElements, FirstCollectionsGiveWhatTheFileConfigures) {
  for (const ElementCase& Case : kFirstCollectionCases)
    EXPECT_EQ(Case.pcExpected, Case.Get(*m_pSchema)) << Case.pcName;
}

// ---- PDM trees ---------------------------------------------------------------------------------------

TEST_F(FullSchemaElements, TreeWithARelationLevelBelowAnObjectLevelRendersExactly) {
  // Unlike the table cases, this test uses ASSERT wherever later lines depend on a result, since a
  // null tree or a short list would otherwise be dereferenced.
  KDNPdmTree* pTree = Tree(*m_pSchema, "Dokumente-Ü");
  ASSERT_NE(pTree, nullptr);
  // The two trees of the earlier cases and this one; the nested relation level must not be counted
  // as a tree of its own.
  EXPECT_EQ(m_pSchema->GetPdmTreeCount(), 3);
  EXPECT_EQ(Narrow(KDNSchemaUtil::GetCurrentSchemaNlsString(pTree->GetDisplayName(), 0)), "Dokumente und Teile");

  // A relation level is written as its class, its relationship and then its object level: "Part
  // Dokument", "Dokument Part", "{ Part }". The nested level "Part BOM" stands inside the brackets
  // of the object level it belongs to. The text ends with a blank, which is part of the format.
  const std::string ascii = "( Part Dokument Dokument Part ( { Part } ( Part BOM Part BOM ( { Part Zeichnung-Ö } ) ) ) ) ";
  CATUnicodeString usAscii;
  ASSERT_EQ(S_OK, pTree->ToAsciiString(&usAscii));
  EXPECT_EQ(Narrow(usAscii), ascii);
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, pTree->ToXmlString(&usXml));
  // The XML adds what the plain text leaves out, above all the direction: "Dokument Part" is the
  // relationship from right to left of "Part Dokument". The plain text, with its final blank, is
  // repeated as an attribute at the end, so a change of one rendering changes both expectations.
  EXPECT_EQ(Narrow(usXml),
            "<pdmTree name=\"Dokumente-Ü\"><pdmTreeRel class=\"Part Dokument\" direction=\"RIGHT_TO_LEFT\" "
            "relationship=\"Dokument Part\"><pdmTreeObj class=\"{ Part }\"><pdmTreeRel class=\"Part BOM\" "
            "direction=\"LEFT_TO_RIGHT\" relationship=\"Part BOM\"><pdmTreeObj class=\"{ Part Zeichnung-Ö }\">"
            "</pdmTreeObj></pdmTreeRel></pdmTreeObj></pdmTreeRel><pdmTreeAsciiString value=\"" +
                ascii + "\"/></pdmTree>");

  // Both relation levels, the nested one after its parent.
  CATListPtrKDNPdmTreeRel Levels;
  ASSERT_EQ(S_OK, pTree->GetAllPdmTreeRelPtrs(&Levels, 1));
  // Stops the test before Levels[2] is read from a list that is too short.
  ASSERT_EQ(Levels.Size(), 2);
  EXPECT_EQ(Narrow(Levels[1]->GetClass()) + "|" + Narrow(Levels[2]->GetClass()), "Part Dokument|Part BOM");

  // Part-to-file entries of every depth count.
  CATUnicodeString usMain;
  EXPECT_EQ(S_OK, pTree->GetMainCatiaFileClassForPartClass("Baugruppe", &usMain));
  EXPECT_EQ(Narrow(usMain), "CATProduct");
  CATListValCATUnicodeString Auxiliary;
  // "Halbzeug-ß" has "CATPart" as an auxiliary class here, while in the tree "Struktur-Ä" the same
  // class is its main one. The role of a file class therefore belongs to the tree, not to the part
  // class.
  EXPECT_EQ(S_OK, pTree->GetAuxCatiaFileClassesForPartClass("Halbzeug-ß", &Auxiliary));
  EXPECT_EQ(Listed(Auxiliary), "CATDrawing;CATPart");
}

}  // namespace
