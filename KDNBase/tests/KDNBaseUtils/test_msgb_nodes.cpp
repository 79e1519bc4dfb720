// The message factories that describe PDM nodes, tree nodes and products:
// which text each takes from its objects, what a null or unreadable object
// gives, and the traces of failures.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CATIProduct.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNMsgbTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

using kdn_test::ObjectList;

namespace {

// One row of a test table: a message that a factory has already made, beside what it must look
// like. Rows are aggregates, so the order of the fields is the order of the values in each row.
// The factory is called while the table is being built, so every object and setting a row depends
// on must be ready before the table starts.
struct NodeCase {
  // Only labels the row in failure output. The struct keeps the pointer without owning it, which
  // is fine for the string literals used here.
  const char* m_Name;
  KDNMsgbMade m_Made;
  // The text "null", with an empty key and no parameters, is how a row expects a factory that
  // returned no message.
  std::string m_Class;
  std::string m_Key;
  // Compared in order and by count. {} expects no parameters, while {""} expects exactly one
  // parameter with an empty text; the tables use both, so they must not be swapped.
  std::vector<std::string> m_Parameters;
};

// Uses EXPECT and not ASSERT, so one wrong field hides neither the other two nor the rows that
// follow. The row name is streamed because a failure reports the same source line for every row.
void ExpectNodeMade(const NodeCase& c) {
  const KDNMsgbMade& made = c.m_Made;
  EXPECT_EQ(made.m_Class, c.m_Class) << c.m_Name;
  EXPECT_EQ(made.m_Key, c.m_Key) << c.m_Name;
  EXPECT_EQ(made.m_Parameters, c.m_Parameters) << c.m_Name;
}

// GoogleTest builds a new fixture for each test, so the objects below are not shared between
// tests. They are const handles, set up in the order of their declaration before the test body
// runs.
class MsgbNodes : public KDNTraceTest {
 protected:
  // The name given here is the text expected in the messages: a list of A and B becomes "A,
  // \nB\n".
  const KDNIPdmObjNode_var m_spA = KDNMsgbPdmObjNode::Make("A");
  const KDNIPdmObjNode_var m_spB = KDNMsgbPdmObjNode::Make("B");
  // The node without a readable description. Every row that passes it expects null, also when the
  // other node in the call is good.
  const KDNIPdmObjNode_var m_spMute = KDNMsgbPdmObjNode::Make("Mute", true);
  // A node whose class the schema describes by nothing: named by class and key.
  const KDNIPdmObjNode_var m_spUndescribed =
      Hold<KDNIPdmObjNode_var>(KDNDumpNewNode<KDNMsgbPdmObjNode>("", "T130", "CAD Part"));
  // Gives "R", the first of the three parameters of the created relation message.
  const KDNIPdmRelNode_var m_spRel = KDNMsgbPdmRelNode::Make("R");
  const CATBaseUnknown_var m_spThing = Hold<CATBaseUnknown_var>(KDNDumpFakeThing::New());
  // Default-constructed, so null. Each interface has its own typed null handle because
  // NodeInBomChangedNoUpdateError is called with nodes and with products, and the type of the
  // argument selects the overload.
  const KDNIPdmObjNode_var m_spNoObjNode;
  const KDNIPdmNode_var m_spNoPdmNode;
  const CATIProduct_var m_spNoProduct;
};

}  // namespace

TEST_F(MsgbNodes, PdmNodesGiveTheirDescriptionsOrLabels) {
  // The tree nodes have names and keys of their own, "a" and "ka", that differ from their PDM
  // nodes. The row "main files of part" expects "B, \nA\n", which can only come from the PDM nodes
  // behind them, in the order passed.
  const CATBaseUnknown_var spRepA =
      Hold<CATBaseUnknown_var>(KDNDumpFakeRepNode::New("a", "ka", KDNIPdmNode_var(m_spA)));
  const CATBaseUnknown_var spRepB =
      Hold<CATBaseUnknown_var>(KDNDumpFakeRepNode::New("b", "kb", KDNIPdmNode_var(m_spB)));
  const std::vector<NodeCase> cases = {
      {"part is used",
       KDNMsgbMade(KDNMessageUtil::ActionNotPossiblePartIsUsed(ObjectList({m_spA, m_spB}))),
       "KDNInformation",
       "KDNMessageUtil.ActionNotPossiblePartIsUsed_1167",
       {"A, \nB\n"}},
      {"part is used, empty",
       KDNMsgbMade(KDNMessageUtil::ActionNotPossiblePartIsUsed(ObjectList({}))),
       "KDNInformation",
       "KDNMessageUtil.ActionNotPossiblePartIsUsed_1167",
       {""}},
      // One bad node spoils the whole message.
      {"part is used, no PDM node",
       KDNMsgbMade(KDNMessageUtil::ActionNotPossiblePartIsUsed(ObjectList({m_spA, m_spThing}))),
       "null",
       "",
       {}},
      {"part is used, no description",
       KDNMsgbMade(KDNMessageUtil::ActionNotPossiblePartIsUsed(ObjectList({m_spMute, m_spA}))),
       "null",
       "",
       {}},
      // Labels never fail.
      {"documents not loaded",
       KDNMsgbMade(
           KDNMessageUtil::ActionNotPossibleDocumentsNotLoadedFromPdm(ObjectList({m_spA, m_spNoObjNode, m_spThing}))),
       "KDNInformation",
       "KDNMessageUtil.ActionNotPossibleDocumentsNotLoadedFromPdm_1209",
       {"A, \n<NULL_var>, \n'\?\?\?'\n"}},
      {"links will be created",
       KDNMsgbMade(KDNMessageUtil::CatiaLinksWillBeCreatedInformation(ObjectList({m_spB, m_spA}))),
       "KDNInformation",
       "KDNMessageUtil.CatiaLinksWillBeCreated_1185",
       {"B, \nA\n"}},
      {"load first, null",
       KDNMsgbMade(KDNMessageUtil::CanNotDuplicateLoadFirstInformation(m_spNoObjNode)),
       "KDNInformation",
       "KDNMessageUtil.CanNotDuplicateLoadFirst_1163",
       {"<NULL_var>"}},
      {"files of part, null",
       KDNMsgbMade(KDNMessageUtil::CouldNotRetrieveCatiaFilesRelatedToPartWarning(m_spNoObjNode)),
       "KDNWarning",
       "KDNMessageUtil.CouldNotRetrieveCatiaFilesRelatedToPart_1135",
       {"<NULL_var>"}},
      {"files of part, undescribed",
       KDNMsgbMade(KDNMessageUtil::CouldNotRetrieveCatiaFilesRelatedToPartWarning(m_spUndescribed)),
       "KDNWarning",
       "KDNMessageUtil.CouldNotRetrieveCatiaFilesRelatedToPart_1135",
       {"CAD Part T130"}},
      {"non-BOM structure, null",
       KDNMsgbMade(KDNMessageUtil::NoDuplicateContainsNonBomStrucInformation(m_spNoObjNode)),
       "KDNInformation",
       "KDNMessageUtil.NoDuplicateContainsNonBomStruc_1214",
       {"<NULL_var>"}},
      // Relation, left and right object in this order.
      {"created relation",
       KDNMsgbMade(KDNMessageUtil::CreatedPdmRelation(m_spRel, m_spA, m_spB)),
       "KDNInformation",
       "KDNMessageUtil.CreatedPdmRelation_1112",
       {"R", "A", "B"}},
      {"created relation, no left",
       KDNMsgbMade(KDNMessageUtil::CreatedPdmRelation(m_spRel, m_spNoObjNode, m_spB)),
       "null",
       "",
       {}},
      {"created relation, mute right",
       KDNMsgbMade(KDNMessageUtil::CreatedPdmRelation(m_spRel, m_spA, m_spMute)),
       "null",
       "",
       {}},
      {"design table",
       KDNMsgbMade(KDNMessageUtil::DesigntableDifferentTableWithSameNameExists("T1", KDNIPdmNode_var(m_spB))),
       "KDNError",
       "KDNMessageUtil.DesigntableDifferentTableWithSameNameExists_1211",
       {"T1", "B"}},
      {"design table, null",
       KDNMsgbMade(KDNMessageUtil::DesigntableDifferentTableWithSameNameExists("T1", m_spNoPdmNode)),
       "null",
       "",
       {}},
      {"different version",
       KDNMsgbMade(KDNMessageUtil::DifferentVersionLoaded(m_spA, KDN_MESSAGE_TYPE_WARNING)),
       "KDNWarning",
       "KDNMessageUtil.DifferentVersionLoaded_1287",
       {"A"}},
      {"different version, null",
       KDNMsgbMade(KDNMessageUtil::DifferentVersionLoaded(m_spNoObjNode, KDN_MESSAGE_TYPE_WARNING)),
       "null",
       "",
       {}},
      {"different version, mute",
       KDNMsgbMade(KDNMessageUtil::DifferentVersionLoaded(m_spMute, KDN_MESSAGE_TYPE_ERROR)),
       "null",
       "",
       {}},
      // Always a warning.
      {"drawing",
       KDNMsgbMade(KDNMessageUtil::DrawingCannotBeSaved(KDNIPdmNode_var(m_spA))),
       "KDNWarning",
       "KDNMessageUtil.UpdateReadonlyDrawing_1311",
       {"A"}},
      {"drawing, null", KDNMsgbMade(KDNMessageUtil::DrawingCannotBeSaved(m_spNoPdmNode)), "null", "", {}},
      {"recent drawing",
       KDNMsgbMade(KDNMessageUtil::MoreRecentDrawingDownloaded(m_spB, KDN_MESSAGE_TYPE_INFORMATION)),
       "KDNInformation",
       "KDNMessageUtil.MoreRecentDrawingDownloaded_1289",
       {"B"}},
      {"recent drawing, null",
       KDNMsgbMade(KDNMessageUtil::MoreRecentDrawingDownloaded(m_spNoObjNode, KDN_MESSAGE_TYPE_INFORMATION)),
       "null",
       "",
       {}},
      {"parts of file, null file",
       KDNMsgbMade(KDNMessageUtil::MoreThanOnePartRelatedToFileError(m_spNoObjNode, ObjectList({m_spA, m_spB}))),
       "KDNError",
       "KDNMessageUtil.MoreThanOnePartRelatedToFile_1206",
       {"<NULL_var>", "A, \nB\n"}},
      // The PDM nodes behind the tree nodes.
      {"main files of part",
       KDNMsgbMade(
           KDNMessageUtil::MoreThanOneMainFileRelatedToPart(m_spA, ObjectList({spRepB, spRepA}),
                                                            KDN_MESSAGE_TYPE_ERROR)),
       "KDNError",
       "KDNMessageUtil.MoreThanOnePartRelatedToFile_1274",
       {"A", "B, \nA\n"}},
      // The name keeps "Warning" whatever the type.
      {"versions in structure",
       KDNMsgbMade(KDNMessageUtil::MultipleVersionsInStructure(m_spA, "B.2", "A.1", KDN_MESSAGE_TYPE_INFORMATION)),
       "KDNInformation",
       "KDNMessageUtil.MultipleVersionsInStructureWarning_1170",
       {"A", "B.2", "A.1"}},
      {"versions in structure, null",
       KDNMsgbMade(KDNMessageUtil::MultipleVersionsInStructure(m_spNoObjNode, "2", "1", KDN_MESSAGE_TYPE_WARNING)),
       "null",
       "",
       {}},
      {"BOM changed, node",
       KDNMsgbMade(KDNMessageUtil::NodeInBomChangedNoUpdateError(m_spB)),
       "KDNError",
       "KDNMessageUtil.NodeInBomChangedNoUpdateError_1204",
       {"B"}},
      {"BOM changed, null node",
       KDNMsgbMade(KDNMessageUtil::NodeInBomChangedNoUpdateError(m_spNoObjNode)),
       "null",
       "",
       {}},
  };
  // By now all the factories have run; this loop only compares the stored results.
  for (const NodeCase& c : cases) ExpectNodeMade(c);
}

TEST_F(MsgbNodes, UsedNodeNamesItsRecordedPartNumber) {
  // The entry name is asked from the session utility, so the nodes below carry the entry under the
  // name the code in use has, not a copy of it. The string is a named local so that the c_str()
  // pointers passed below stay valid.
  const std::string entry = KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString();
  // The description "N" and the part number "PN-7" differ on purpose: the expected "PN-7" shows
  // that the recorded entry is used.
  const KDNIPdmObjNode_var spNumbered = KDNMsgbPdmObjNode::MakeWithInfo("N", entry.c_str(), "PN-7");
  // Has the entry, but with an empty value. It must end like a node without the entry: no message
  // at all.
  const KDNIPdmObjNode_var spEmpty = KDNMsgbPdmObjNode::MakeWithInfo("E", entry.c_str(), "");
  const std::vector<NodeCase> cases = {
      {"recorded",
       KDNMsgbMade(KDNMessageUtil::CouldNotDeleteUsedNodeInformation(spNumbered)),
       "KDNInformation",
       "KDNMessageUtil.CouldNotDeleteUsedNode_1146",
       {"PN-7"}},
      // No name is made up from the description.
      {"not recorded", KDNMsgbMade(KDNMessageUtil::CouldNotDeleteUsedNodeInformation(m_spA)), "null", "", {}},
      {"empty", KDNMsgbMade(KDNMessageUtil::CouldNotDeleteUsedNodeInformation(spEmpty)), "null", "", {}},
      {"null", KDNMsgbMade(KDNMessageUtil::CouldNotDeleteUsedNodeInformation(m_spNoObjNode)), "null", "", {}},
  };
  for (const NodeCase& c : cases) ExpectNodeMade(c);
}

// Three forms of text are told apart: "A-100 ( A-100.1 )", "ASM-1/A-100.1" and the plain "A-100",
// which only the row "close window" expects. They also differ for a null product: in the rows here
// the first form still gives a message with one empty text, while the second gives null.
TEST_F(MsgbNodes, ProductsGiveTheirTexts) {
  // A reference without a father. Its text in the second form is therefore just "ASM-1", with no
  // slash and no instance name.
  const CATIProduct_var spAssembly = Hold<CATIProduct_var>(KDNMsgbProduct::NewReference("ASM-1"));
  // The instances take their father as a pointer to the fake class, so the interface pointer is
  // cast back to it. The result is a plain pointer to the object that spAssembly holds.
  KDNDumpFakeProduct* pAssembly = dynamic_cast<KDNDumpFakeProduct*>(static_cast<CATIProduct*>(spAssembly));
  const CATIProduct_var spInstance = Hold<CATIProduct_var>(KDNMsgbProduct::NewInstance("A-100", "A-100.1", pAssembly));
  // Kept as a pointer to the fake first, because m_Fail cannot be reached through a CATIProduct
  // handle.
  KDNMsgbProduct* pUnnamed = KDNMsgbProduct::NewInstance("A-200", "A-200.1", pAssembly);
  // Must be set before the table is built, since the factory reads the name there. The message is
  // still made: the part number stays and the place of the name is left blank, giving "A-200 (
  // )".
  pUnnamed->m_Fail.insert("GetInstanceName");
  const CATIProduct_var spUnnamed = Hold<CATIProduct_var>(pUnnamed);
  const std::vector<NodeCase> cases = {
      // Part number and instance name.
      {"structure changed",
       KDNMsgbMade(KDNMessageUtil::NodeInBomChangedStructureError(spInstance)),
       "KDNError",
       "KDNMessageUtil.NodeInBomChangedStructureError_1254",
       {"A-100 ( A-100.1 )"}},
      {"structure changed, null",
       KDNMsgbMade(KDNMessageUtil::NodeInBomChangedStructureError(m_spNoProduct)),
       "KDNError",
       "KDNMessageUtil.NodeInBomChangedStructureError_1254",
       {""}},
      {"structure changed, no instance name",
       KDNMsgbMade(KDNMessageUtil::NodeInBomChangedStructureError(spUnnamed)),
       "KDNError",
       "KDNMessageUtil.NodeInBomChangedStructureError_1254",
       {"A-200 (  )"}},
      {"BOM changed, product",
       KDNMsgbMade(KDNMessageUtil::NodeInBomChangedNoUpdateError(spInstance)),
       "KDNError",
       "KDNMessageUtil.NodeInBomChangedNoUpdateError_1204",
       {"A-100 ( A-100.1 )"}},
      {"new multishape instance",
       KDNMsgbMade(KDNMessageUtil::NewInstanceOfMultishapeNotSupported(spInstance)),
       "KDNError",
       "KDNMessageUtil.NewInstanceOfMultishapeNotSupported_1282",
       {"A-100 ( A-100.1 )"}},
      {"BOM under non-BOM, null",
       KDNMsgbMade(KDNMessageUtil::NoBomUnderNonBomInformation(m_spNoProduct)),
       "KDNInformation",
       "KDNMessageUtil.NoBomUnderNonBom_1198",
       {""}},
      // The father's part number and the instance name.
      {"not loaded, instance",
       KDNMsgbMade(KDNMessageUtil::NoDuplicateNotLoadedFromPdmInformation(spInstance)),
       "KDNInformation",
       "KDNMessageUtil.NoDuplicateNotLoadedFromPdm_1144",
       {"ASM-1/A-100.1"}},
      {"not loaded, null",
       KDNMsgbMade(KDNMessageUtil::NoDuplicateNotLoadedFromPdmInformation(m_spNoProduct)),
       "null",
       "",
       {}},
      {"not in PDM, reference",
       KDNMsgbMade(KDNMessageUtil::NoDuplicateFileNotExistingInPdmInformation(spAssembly)),
       "KDNInformation",
       "KDNMessageUtil.NoDuplicateFileNotExistingInPdm_1143",
       {"ASM-1"}},
      {"no 2D product",
       KDNMsgbMade(KDNMessageUtil::NoExisting2DProduct(spInstance)),
       "KDNInformation",
       "KDNMessageUtil.NoExisting2DProduct_1223",
       {"ASM-1/A-100.1"}},
      {"no 2D product, null", KDNMsgbMade(KDNMessageUtil::NoExisting2DProduct(m_spNoProduct)), "null", "", {}},
      // The part number alone.
      {"close window",
       KDNMsgbMade(KDNMessageUtil::CloseCatiaDocumentWindowInformation(spInstance)),
       "KDNInformation",
       "KDNMessageUtil.CloseCatiaDocumentWindowInformation_1169",
       {"A-100"}},
      {"standard part",
       KDNMsgbMade(KDNMessageUtil::CATProductsNotAllowedAsStandardParts(spInstance)),
       "KDNInformation",
       "KDNMessageUtil.CatProductsNotAllwedAsStandardParts_1222",
       {"ASM-1/A-100.1"}},
      {"standard part, null",
       KDNMsgbMade(KDNMessageUtil::CATProductsNotAllowedAsStandardParts(m_spNoProduct)),
       "null",
       "",
       {}},
      {"broken link",
       KDNMsgbMade(KDNMessageUtil::ChildNodeIsBrokenLink(spInstance, KDN_MESSAGE_TYPE_WARNING)),
       "KDNWarning",
       "KDNMessageUtil.ChildNodeIsBrokenLink_1227",
       {"ASM-1/A-100.1"}},
      {"broken link, null",
       KDNMsgbMade(KDNMessageUtil::ChildNodeIsBrokenLink(m_spNoProduct, KDN_MESSAGE_TYPE_ERROR)),
       "null",
       "",
       {}},
  };
  for (const NodeCase& c : cases) ExpectNodeMade(c);
}

// Checks the list of part numbers and its trace together: P1, P2, P1 becomes "P1, \nP2\n", with
// the repeat dropped.
TEST_F(MsgbNodes, BomChildrenListTheirPartNumbersOnce) {
  // Has to come before the table, whose factory calls write the trace lines looked for at the end.
  StartTracing("ON");
  // The first argument is unlike the part number, so an expected "P1" cannot have come from "X".
  const CATBaseUnknown_var spC1 = Hold<CATBaseUnknown_var>(KDNMsgbProduct::NewReference("X", "P1"));
  const CATBaseUnknown_var spC2 = Hold<CATBaseUnknown_var>(KDNMsgbProduct::NewReference("Y", "P2"));
  // A different product with the same part number as spC1: repeats are judged by the number, not
  // by the object.
  const CATBaseUnknown_var spC3 = Hold<CATBaseUnknown_var>(KDNMsgbProduct::NewReference("Z", "P1"));
  KDNMsgbProduct* pMute = KDNMsgbProduct::NewReference("M", "P9");
  // Makes the reading of the part number fail, so "P9" must not appear in any text. The list
  // becomes "P1, \n\n": the entry remains, but empty.
  pMute->m_Fail.insert("GetCatiaPartNumberForLink");
  const CATBaseUnknown_var spMute = Hold<CATBaseUnknown_var>(pMute);
  // The texts "a" and "b" are passed through as the first two parameters, and the list is the
  // third. An object that is no product, unlike an unreadable number, costs the whole message.
  const std::vector<NodeCase> cases = {
      {"repeats",
       KDNMsgbMade(KDNMessageUtil::NoBomChildNodesAllowed("a", "b", ObjectList({spC1, spC2, spC3}))),
       "KDNInformation",
       "KDNMessageUtil.NoBomChildNodesAllowed_1095",
       {"a", "b", "P1, \nP2\n"}},
      // An unreadable part number is listed empty.
      {"unreadable",
       KDNMsgbMade(KDNMessageUtil::NoBomChildNodesAllowed("a", "b", ObjectList({spC1, spMute}))),
       "KDNInformation",
       "KDNMessageUtil.NoBomChildNodesAllowed_1095",
       {"a", "b", "P1, \n\n"}},
      {"no product",
       KDNMsgbMade(KDNMessageUtil::NoBomChildNodesAllowed("a", "b", ObjectList({spC1, m_spThing}))),
       "null",
       "",
       {}},
  };
  for (const NodeCase& c : cases) ExpectNodeMade(c);
  const std::string trace = Output();
  // The index counts from 1: the mute child is the second of its list. The line is written
  // although the message is made, so the trace is the place where the unreadable number is
  // reported.
  EXPECT_NE(trace.find("KDNMessageUtil::NoBomChildNodesAllowed -> "
                       "spILinkToKdnOnBomChildNode->GetCatiaPartNumberForLink (index 2) !"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("KDNMessageUtil::NoBomChildNodesAllowed FAILED"), std::string::npos) << trace;
}

// Each step makes one call, reads the trace again and looks for parts of lines. The wording
// differs between factories, so each form is checked by itself.
TEST_F(MsgbNodes, FailuresAreTracedAndGiveNull) {
  StartTracing("ON");
  EXPECT_EQ(KDNMessageUtil::ActionNotPossiblePartIsUsed(ObjectList({m_spThing})), nullptr);
  std::string trace = Output();
  EXPECT_NE(trace.find("KDNMessageUtil::ActionNotPossiblePartIsUsed FAILED"), std::string::npos) << trace;
  // The trace also names the condition that failed: the object in the list gave no PDM object
  // node.
  EXPECT_NE(trace.find("spIPdmObjOnUsingNode == NULL_var"), std::string::npos) << trace;

  // The form of the trace scope: context, line, " -> FAILED".
  EXPECT_EQ(KDNMessageUtil::MultipleVersionsInStructure(m_spMute, "2", "1", KDN_MESSAGE_TYPE_WARNING), nullptr);
  trace = Output();
  // Only the fixed parts around the line number are compared, so moving code in the factory does
  // not break the test.
  EXPECT_NE(trace.find("KDNMessageUtil::MultipleVersionsInStructure:"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" -> FAILED"), std::string::npos) << trace;

  // A part number that cannot be read has its own line and no failure line.
  EXPECT_EQ(KDNMessageUtil::CouldNotDeleteUsedNodeInformation(m_spA), nullptr);
  // m_spA was made without the part number entry, which is what makes this read fail.
  trace = Output();
  EXPECT_NE(trace.find("KDNMessageUtil::CouldNotDeleteUsedNodeInformation -> KDNInfoUtil::GetCatiaPartNumberFromPdm !"),
            std::string::npos)
      << trace;
  // Here npos is the wanted result: the failure line must be absent.
  EXPECT_EQ(trace.find("CouldNotDeleteUsedNodeInformation FAILED"), std::string::npos) << trace;
  // The part number is read through the information service, which names
  // the node's missing entry.
  EXPECT_NE(trace.find("KDNInfoUtil::GetCatiaPartNumberFromPdm -> '"), std::string::npos) << trace;
  // The entry's name stands between this piece and the one before and is left out of the
  // comparison.
  EXPECT_NE(trace.find("\" KDN info attribute !"), std::string::npos) << trace;

  // The chosen message name is traced before the message is made.
  KDNMsgbMade made(KDNMessageUtil::NoCatiaFilesRelatedTo(KDNMsgbTexts(1), "cgr", KDN_MESSAGE_TYPE_ERROR));
  trace = Output();
  // The traced name has no "KDNMessageUtil." in front, unlike the keys in the tables. This step
  // passes a third kind of text, "cgr", and the expected name is the variant with "WithRepType".
  EXPECT_NE(trace.find("KDNMessageUtil::NoCatiaFilesRelatedTo -> usInternalMsgStr:'"
                       "NoCatiaFileRelatedToParts2_WithRepType_1275'"),
            std::string::npos)
      << trace;
}
