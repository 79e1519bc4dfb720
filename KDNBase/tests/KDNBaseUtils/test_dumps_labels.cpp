// Labels of enumerations, nodes, relations, products and drawings, and the
// list printer the dumps share.

#include <gtest/gtest.h>

#include <string>

#include "CATListOfCATUnicodeString.h"
#include "KDNBomType.h"
#include "KDNDumpTestSupport.h"
#include "KDNSelectionWindow.h"
#include "KDNSyncReason.h"
#include "KDNTestSupport.h"
#include "KDNTraceUtil.h"

using kdn_test::Narrow;

namespace {

// The tables include numbers outside the named values, so each text function's fallback is pinned
// as well. The fallbacks differ: "?" for a BOM type, "<switch/default>" for a selection window,
// and an empty text for a sync reason without a named bit.
TEST_F(KDNDumpTest, EnumerationTexts) {
  // The true value is 2 and not 1, so a GetBooleanString that compared with 1 would fail here; a
  // nonzero value has to count as true.
  const unsigned char bTrue = 2, bFalse = 0;
  EXPECT_EQ("TRUE", Narrow(KDNTraceUtil::GetBooleanString(bTrue)));
  EXPECT_EQ("FALSE", Narrow(KDNTraceUtil::GetBooleanString(bFalse)));

  // 4 and -1 lie just beyond both ends of the named range 0 to 3.
  const struct { int value; const char* text; } BomTypes[] = {
      {0, "KDN_BOM_TYPE_INVALID"}, {1, "KDN_BOM_TYPE_BOM"}, {2, "KDN_BOM_TYPE_NONBOM"},
      {3, "KDN_BOM_TYPE_ALL"},     {4, "?"},                {-1, "?"}};
  for (const auto& c : BomTypes)
    EXPECT_EQ(c.text, Narrow(KDNTraceUtil::GetBomTypeString(static_cast<KDNBomType>(c.value)))) << c.value;

  const struct { int value; const char* text; } Windows[] = {
      {0, "INVALID_SELECTION_WINDOW"}, {1, "CATIA_WINDOW"}, {2, "KDN_WINDOW"}, {3, "<switch/default>"}};
  for (const auto& c : Windows)
    EXPECT_EQ(c.text, Narrow(KDNTraceUtil::GetString(static_cast<KDNSelectionWindow>(c.value)))) << c.value;

  // Reasons are bits that can be combined. 3 is 1 + 2 and gives both names joined by "|"; 5 is 4 +
  // 1, and as bit 4 has no name only the text of bit 1 remains. 0 has a text of its own, while 4
  // alone gives an empty one.
  const struct { unsigned int value; const char* text; } Reasons[] = {
      {0, "KDN_SYNC_REASON_SYNC_NOT_NECESSARY"},
      {1, "KDN_SYNC_REASON_DUPLICATE"},
      {2, "KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT"},
      {3, "KDN_SYNC_REASON_DUPLICATE|KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT"},
      {4, ""},
      {5, "KDN_SYNC_REASON_DUPLICATE"}};
  for (const auto& c : Reasons) EXPECT_EQ(c.text, Narrow(KDNTraceUtil::GetSyncReasonString(c.value))) << c.value;
}

// The small graph (an assembly A1 using a bolt B1 through relation R1); the
// tests add the default root node, tree nodes, products, drawings.
class KDNDumpLabelsTest : public KDNDumpGraphTest {};

TEST_F(KDNDumpLabelsTest, NodeLabels) {
  // The root is recognised before its description is used: the label is 'default root node', not
  // "root", and the bracket flag has no effect on it.
  CATBaseUnknown_var spRoot = Hold<CATBaseUnknown_var>(KDNDumpFakeObjNode::New("root", "DEFAULT_ROOT_NODE"));
  KDNDumpFakeObjNode* pMute = KDNDumpFakeObjNode::New("mute", "M1");
  // m_Fail takes the name of a method that the fake shall let fail. Without a description the
  // label falls back to '?KDN-Node?', and the key M1 is left out even where the key flag is set.
  pMute->m_Fail.insert("GetNodeDescriptionString");
  CATBaseUnknown_var spMute = Hold<CATBaseUnknown_var>(pMute);
  CATBaseUnknown_var spInfo = Hold<CATBaseUnknown_var>(KDNDumpFakeInfoNode::New("info", "I1"));

  // A relation whose right object is missing from the graph: its key still
  // names the bolt.
  KDNDumpFakeRelNode* pLoose = KDNDumpFakeRelNode::New("uses-2", "R2");
  CATBaseUnknown_var spLoose = Hold<CATBaseUnknown_var>(pLoose);
  // The left side gets both the object and its key, the right side only the key B1. The label
  // therefore prints <NULL_var> for the missing object and adds what the key leads to: ( / Bolt).
  pLoose->m_spLeftObject = spAssembly;
  pLoose->m_usLeftObjKey = "A1";
  pLoose->m_usRightObjKey = "B1";

  // Tree nodes: one shows the relation, one the assembly.
  KDNDumpFakeRepNode* pRelRep = KDNDumpFakeRepNode::New("uses-1 rep", "T2", KDNIPdmNode_var(spUses), true);
  // The raw pointer is kept beside the handle because the end of the test makes one of this fake's
  // reads fail.
  CATBaseUnknown_var spRelRep = Hold<CATBaseUnknown_var>(pRelRep);
  // Created without the closing true that pRelRep gets, so this tree node counts as showing an
  // object and its label has no relation part.
  CATBaseUnknown_var spObjRep =
      Hold<CATBaseUnknown_var>(KDNDumpFakeRepNode::New("Assembly rep", "T1", KDNIPdmNode_var(spAssembly)));

  // The four flags stand in the order of GetNodeString's arguments. Class and key share one pair
  // of parentheses, as in "[Assembly (Part|A1)]". For a relation the relation flag adds "(rel:
  // left <---> relation <---> right )"; with the key flag as well, the chain replaces the label,
  // each member carries its own key, and the brackets are dropped even when asked for.
  const struct {
    CATBaseUnknown_var node;
    unsigned char brackets, withClass, withRelation, withKey;
    const char* label;
  } Cases[] = {
      {NULL_var, 0, 0, 0, 0, "<NULL_var>"},
      {NULL_var, 1, 1, 1, 1, "[<NULL_var>]"},
      {spRoot, 1, 1, 1, 1, "'default root node'"},
      {spAssembly, 0, 0, 0, 0, "Assembly"},
      {spAssembly, 1, 1, 0, 1, "[Assembly (Part|A1)]"},
      {spAssembly, 0, 0, 0, 1, "Assembly (A1)"},
      {spAssembly, 0, 1, 1, 0, "Assembly (Part)"},
      {spMute, 1, 1, 1, 1, "['?KDN-Node?' (Part)]"},
      {spMute, 0, 0, 0, 1, "'?KDN-Node?'"},
      {spInfo, 0, 1, 0, 1, "info (Info|)"},
      {spUses, 1, 0, 1, 0, "[uses-1] (rel: Assembly <---> uses-1 <---> Bolt )"},
      {spUses, 1, 0, 1, 1, "Assembly (A1) <---> uses-1 (R1) <---> Bolt (B1)"},
      {spUses, 0, 1, 1, 1, "Assembly (Part|A1) <---> uses-1 (Uses|R1) <---> Bolt (Part|B1)"},
      {spLoose, 0, 0, 1, 0, "uses-2 (rel: Assembly <---> uses-2 <---> <NULL_var> ( / Bolt) )"},
      {spRelRep, 0, 0, 1, 0, "uses-1 rep (rel: Assembly <---> uses-1 <---> Bolt )"},
      {spObjRep, 1, 0, 1, 0, "[Assembly rep]"},
  };
  for (const auto& c : Cases)
    EXPECT_EQ(c.label, Narrow(KDNTraceUtil::GetNodeString(c.node, c.brackets, c.withClass, c.withRelation, c.withKey)))
        << c.label;
  // Dump hands out what was written since it was last read. Empty here means that none of the
  // labels above wrote a line, not even the one whose description read failed.
  EXPECT_EQ("", Dump());

  // A tree node that cannot tell whether it shows a relation: the failed read
  // is reported under the error gate and the label has no relation part.
  pRelRep->m_Fail.insert("RepresentsPdmRelNode");
  EXPECT_EQ("uses-1 rep", Narrow(KDNTraceUtil::GetNodeString(spRelRep, 0, 0, 1, 0)));
  // L stands where the source line number would be, so the expected text survives lines being
  // moved in the traced source.
  EXPECT_EQ("Internal error: the call spIRepNode->RepresentsPdmRelNode failed (line L of KDNTraceUtil.cpp).\n",
            Dump());
}

TEST_F(KDNDumpLabelsTest, RelationWhoseKeysNameNoNodeStillGetsItsLabel) {
  // The reverse of the loose relation in NodeLabels: the right object is still set, but its key
  // leads nowhere. The label keeps Bolt from the object and appends ( / <NULL_var>) for the failed
  // key lookup.
  pUses->m_usRightObjKey = "GONE";
  EXPECT_EQ("uses-1 (rel: Assembly <---> uses-1 <---> Bolt ( / <NULL_var>) )",
            Narrow(KDNTraceUtil::GetNodeString(spUses, 0, 0, 1, 0)));
  // The graph's complaint and the label's own note, as scope messages.
  EXPECT_EQ(
      "KDNPdmGraphUtil::GetCorrespondingObjNodesByPdmKey:L -> relation 'uses-1' (PDM key 'R1'): right object key "
      "'GONE' does not exist!\n"
      "KDNTraceUtil::GetPdmRelString:L -> KDNPdmGraphUtil::GetCorrespondingObjNodesByPdmKey !\n",
      Dump());
}

TEST_F(KDNDumpLabelsTest, ProductAndDrawingLabels) {
  // The number in front of the slash is the parent's, not the instance's own: Screw.1 is an
  // instance of PN-200 below PN-100 and is labelled PN-100/Screw.1. A reference has no slash part.
  KDNDumpFakeProduct* pTop = KDNDumpFakeProduct::NewReference("PN-100");
  CATBaseUnknown_var spTop = Hold<CATBaseUnknown_var>(pTop);
  KDNDumpFakeProduct* pScrewRef = KDNDumpFakeProduct::NewReference("PN-200");
  CATBaseUnknown_var spScrewRef = Hold<CATBaseUnknown_var>(pScrewRef);
  CATBaseUnknown_var spScrew = Hold<CATBaseUnknown_var>(KDNDumpFakeProduct::NewInstance("Screw.1", pScrewRef, pTop));
  // With no parent the first half becomes a quoted note, while the instance name behind the slash
  // is still printed.
  CATBaseUnknown_var spOrphan =
      Hold<CATBaseUnknown_var>(KDNDumpFakeProduct::NewInstance("Screw.2", pScrewRef, nullptr));
  KDNDumpFakeProduct* pNameless = KDNDumpFakeProduct::NewInstance("Screw.3", pScrewRef, pTop);
  // Here the second half is missing instead: the parent's number stays and the failed name read is
  // replaced by a quoted note.
  pNameless->m_Fail.insert("GetPrdInstanceName");
  CATBaseUnknown_var spNameless = Hold<CATBaseUnknown_var>(pNameless);
  // This fake is a product without the product-node interface, so its parent cannot be asked for;
  // the note in the first half differs from the one for a missing parent.
  CATBaseUnknown_var spForeign = Hold<CATBaseUnknown_var>(KDNDumpFakeBareProduct::New("PN-9", "Foreign.1"));
  CATBaseUnknown_var spDrawing = Hold<CATBaseUnknown_var>(KDNDumpFakeDrawing::New("Plan.CATDrawing"));
  CATBaseUnknown_var spBlank = Hold<CATBaseUnknown_var>(KDNDumpFakeDrawing::New(""));
  CATBaseUnknown_var spThing = Hold<CATBaseUnknown_var>(KDNDumpFakeThing::New());

  const struct {
    CATBaseUnknown_var node;
    unsigned char brackets;
    const char* label;
  } Cases[] = {
      {spTop, 0, "PN-100"},
      {spTop, 1, "[PN-100]"},
      {spScrew, 1, "[PN-100/Screw.1]"},
      {spOrphan, 0, "'no parent PSN node'/Screw.2"},
      {spNameless, 0, "PN-100/'no PSN instance name'"},
      {spForeign, 0, "'no PSN node interface'/Foreign.1"},
      {spDrawing, 1, "[Plan.CATDrawing]"},
      {spBlank, 0, "?<Drawing>?"},
      {spThing, 0, "'?" "?\?'"},
      {spThing, 1, "['?" "?\?']"},
  };
  // Class, relation and key act only on nodes.
  for (const auto& c : Cases) EXPECT_EQ(c.label, Narrow(KDNTraceUtil::GetNodeString(c.node, c.brackets, 1, 1, 1)));

  // The path to the root, one line and one label per line.
  CATIProduct_var spIProductOnScrew(spScrew);
  // With flag 1 the path is quoted and joined by " / "; with flag 0 there are no quotes and the
  // second step is indented by one blank. Each step uses the product label, so the root's number
  // appears again in PN-100/Screw.1.
  EXPECT_EQ("'PN-100 / PN-100/Screw.1'", Narrow(KDNTraceUtil::GetPsnPathToRootString(spIProductOnScrew, 1)));
  EXPECT_EQ("PN-100\n PN-100/Screw.1", Narrow(KDNTraceUtil::GetPsnPathToRootString(spIProductOnScrew, 0)));
  EXPECT_EQ("'PN-100'", Narrow(KDNTraceUtil::GetPsnPathToRootString(CATIProduct_var(spTop), 1)));
  EXPECT_EQ("PN-100", Narrow(KDNTraceUtil::GetPsnPathToRootString(CATIProduct_var(spTop), 0)));
  // A product without the product-node interface and a null handle both give an empty text,
  // without the quotes that flag 1 adds to a real path.
  EXPECT_EQ("", Narrow(KDNTraceUtil::GetPsnPathToRootString(CATIProduct_var(spForeign), 1)));
  EXPECT_EQ("", Narrow(KDNTraceUtil::GetPsnPathToRootString(NULL_var, 1)));
}

TEST_F(KDNDumpLabelsTest, EditorAndContextLabels) {
  KDNDumpFakePartDoc* pDocument = KDNDumpFakePartDoc::New("/data/Bolt.CATPart", "Bolt.CATPart");
  CATBaseUnknown_var spDocument = Hold<CATBaseUnknown_var>(pDocument);
  // The fake editors are given the addresses of these two local objects, so they are declared
  // before the handles and outlive them.
  CATFrmEditor FrmEditor(pDocument);
  CATFrmEditor EmptyFrmEditor(nullptr);
  CATIEditor_var spEditor = Hold<CATIEditor_var>(KDNDumpFakeEditor::New(&FrmEditor));
  CATIEditor_var spNoDocument = Hold<CATIEditor_var>(KDNDumpFakeEditor::New(&EmptyFrmEditor));

  // The label is the document's full storage name, not the short name given as second argument.
  EXPECT_EQ("/data/Bolt.CATPart", Narrow(KDNTraceUtil::GetEditorString(spEditor)));
  // A null editor is written in square brackets, unlike the <NULL_var> used for nodes and for the
  // update context below.
  EXPECT_EQ("[NULL_var]", Narrow(KDNTraceUtil::GetEditorString(NULL_var)));
  EXPECT_EQ("", Dump());
  // The missing document is caught: its assertion line and the caught message.
  EXPECT_EQ("[ERROR]", Narrow(KDNTraceUtil::GetEditorString(spNoDocument)));
  EXPECT_EQ(
      "pDocument != NULL : assertion FAILED -> ERROR ( KDNTraceUtil.cpp : line L )\n"
      "KDNTraceUtil::GetEditorString:L -> caught error:'Internal error: the condition pDocument != NULL does not "
      "hold (line L of KDNTraceUtil.cpp).'\n",
      Dump());

  KDNIPdmUpdCtx_var spCtx = Hold<KDNIPdmUpdCtx_var>(KDNDumpFakeUpdCtx::New("UpdCtx#7"));
  EXPECT_EQ("UpdCtx#7", Narrow(KDNTraceUtil::GetString(spCtx)));
  EXPECT_EQ("<NULL_var>", Narrow(KDNTraceUtil::GetString(KDNIPdmUpdCtx_var())));
}

TEST_F(KDNDumpLabelsTest, PrintNodeStringsGolden) {
  CATListValCATBaseUnknown_var Nodes;
  Nodes.Append(spAssembly);
  Nodes.Append(spUses);
  CATListValCATUnicodeString Names, WrongNames;
  Names.Append("first");
  Names.Append("second");
  WrongNames.Append("only");

  // Flag order after the heading: one label per line, brackets, class, relation. The names list
  // has one entry for two nodes, and a list whose length does not match is left out entirely
  // instead of naming the first node only.
  KDNTraceUtil::PrintNodeStrings(Nodes, "", 0, 0, 0, 0, WrongNames);
  EXPECT_EQ("'Assembly', 'uses-1'", Dump());
  // With matching names each label is written as 'name'->'label'. The relation flag is off, so the
  // relation shows only its own class.
  KDNTraceUtil::PrintNodeStrings(Nodes, "Nodes:", 0, 1, 1, 0, Names);
  EXPECT_EQ("Nodes: 'first'->'[Assembly (Part)]', 'second'->'[uses-1 (Uses)]'", Dump());
  // One label per line changes the layout too: the quotes around the labels go, and every line,
  // the heading included, ends with a newline. The single-line form has no newline at its end.
  KDNTraceUtil::PrintNodeStrings(Nodes, "Nodes:", 1, 0, 0, 1, Names);
  EXPECT_EQ(
      "Nodes:\n"
      "'first' ->  Assembly\n"
      "'second' ->  uses-1 (rel: Assembly <---> uses-1 <---> Bolt )\n",
      Dump());
  // An empty heading does not leave a blank first line.
  KDNTraceUtil::PrintNodeStrings(Nodes, "", 1, 0, 0, 0, CATListValCATUnicodeString());
  EXPECT_EQ("Assembly\nuses-1\n", Dump());
}

TEST_F(KDNDumpLabelsTest, GatesOfLabelsAndDumps) {
  CATListValCATBaseUnknown_var Nodes;
  Nodes.Append(spAssembly);
  // Level 2: labels still answer, dump lines are not written, internal-error
  // lines are.
  StartTracing("ON2");
  // Labels are return values that other messages use, so the trace level must not change them.
  EXPECT_EQ("Assembly (A1)", Narrow(KDNTraceUtil::GetNodeString(spAssembly, 0, 0, 0, 1)));
  KDNTraceUtil::PrintNodeStrings(Nodes, "Nodes:", 1, 0, 0, 0, CATListValCATUnicodeString());
  EXPECT_EQ("", Dump());
  // The call succeeds although it prints nothing at this level, so a caller cannot tell from the
  // result whether the key was written.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintKdnNodeKey(spUses));
  EXPECT_EQ("", Dump());
  EXPECT_TRUE(FAILED(KDNTraceUtil::PrintKdnNodeKey(NULL_var)));
  EXPECT_EQ("spINodeAttributesOnKdnNode == NULL_var -> ERROR ( KDNTraceUtil.cpp : line L )\n", Dump());

  // Tracing off: labels still answer, nothing is written.
  StartTracing(nullptr);
  EXPECT_EQ("Assembly", Narrow(KDNTraceUtil::GetNodeString(spAssembly)));
  KDNTraceUtil::PrintNodeStrings(Nodes, "Nodes:", 1, 0, 0, 0, CATListValCATUnicodeString());
  // The failure still reaches the caller as a result when tracing is off; only its text is
  // suppressed.
  EXPECT_TRUE(FAILED(KDNTraceUtil::PrintKdnNodeKey(NULL_var)));
  EXPECT_EQ("", Dump());
}

}  // namespace
