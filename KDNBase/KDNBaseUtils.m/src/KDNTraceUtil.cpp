// Text labels of nodes, products, relations and enumerations, the plain
// lists and the indentation of the trace dumps, the node key, relation and
// node-list dumps, the product-node dumps, the dumps of feature objects, and
// those of the tree nodes of PDM windows and of the windows. The other dumps are in
// KDNTraceUtil<kind of object>.cpp.

#include "KDNTraceUtil.h"

#include <memory>
#include <ostream>
#include <vector>

#include "CATDocument.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATISpecAttrAccess.h"
#include "CATISpecAttrKey.h"
#include "CATISpecObject.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValCATISpecObject_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATListValKDNPartToPartRelInstanceInfo.h"
#include "CATPathElement.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIDrawing.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNINode.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPartToPartRelInstanceInfo.h"
#include "KDNPdmGraphUtil.h"
#include "KDNSpecAttrTexts.h"
#include "KDNSyncReason.h"
#include "KDNTraceUtilInternal.h"
#include "KDNVisUtil.h"

using KDNSpecAttrTexts::IsValueType;
using KDNSpecAttrTexts::QualityText;
using KDNSpecAttrTexts::TakeOver;
using KDNTraceUtilInternal::TraceLevelIsOneOrThree;
using KDNTraceUtilInternal::Write;

namespace {

// Stands for an empty handle in the labels. GetNodeString puts brackets around it itself when
// asked, so the constant has none.
const CATUnicodeString usNULL_VAR("<NULL_var>");

}  // namespace

// ---------------------------------------------------------------------------
// Labels
// ---------------------------------------------------------------------------

void KDNTraceUtil::PrintTabs(int iCount)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintTabs");
  // A count of zero or less writes nothing, so dumps that start at depth 0 begin at the left
  // margin. No line end is written; the caller goes on with the text of the same line.
  for (int i = 0; i < iCount; i++) Write('\t');
}

CATUnicodeString KDNTraceUtil::GetBooleanString(const unsigned char& bValue)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::GetBooleanString");
  // Every value other than zero counts as TRUE, not just 1, since the parameter is an unsigned
  // char and not a bool.
  return CATUnicodeString(bValue ? "TRUE" : "FALSE");
}

CATUnicodeString KDNTraceUtil::GetBomTypeString(const KDNBomType& BomType)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::GetBomTypeString");
  // Switching on the int value lets a number outside the enumeration reach the default case and
  // come out as "?" instead of ending without a result.
  switch (static_cast<int>(BomType)) {
    case KDN_BOM_TYPE_INVALID: return CATUnicodeString("KDN_BOM_TYPE_INVALID");
    case KDN_BOM_TYPE_BOM: return CATUnicodeString("KDN_BOM_TYPE_BOM");
    case KDN_BOM_TYPE_NONBOM: return CATUnicodeString("KDN_BOM_TYPE_NONBOM");
    case KDN_BOM_TYPE_ALL: return CATUnicodeString("KDN_BOM_TYPE_ALL");
    default: return CATUnicodeString("?");
  }
}

// Turns a set of flags into text. The bits are tested one by one and joined with "|", so both
// flags together give "KDN_SYNC_REASON_DUPLICATE|KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT". Bits
// without a test here leave no trace in the text, so the result can be empty although the argument
// is not zero.
CATUnicodeString KDNTraceUtil::GetSyncReasonString(unsigned int uiSyncReasons)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::GetSyncReasonString");
  // This value is compared as a whole and handled first, because it stands for a complete answer
  // and is not combined with the flags below.
  if (uiSyncReasons == KDN_SYNC_REASON_SYNC_NOT_NECESSARY)
    return CATUnicodeString("KDN_SYNC_REASON_SYNC_NOT_NECESSARY");

  CATUnicodeString usReasons;
  if (uiSyncReasons & KDN_SYNC_REASON_DUPLICATE) usReasons += "KDN_SYNC_REASON_DUPLICATE";
  if (uiSyncReasons & KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT) {
    // The separator goes in only when a flag has already left text, so a single flag is written
    // without a leading "|".
    if (!usReasons.IsNull()) usReasons += "|";
    usReasons += "KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT";
  }
  return usReasons;
}

CATUnicodeString KDNTraceUtil::GetString(const KDNSelectionWindow& SelectionWindow)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::GetString");
  // As in GetBomTypeString, the int value is switched on so that an unknown number still gets a
  // text of its own.
  switch (static_cast<int>(SelectionWindow)) {
    case INVALID_SELECTION_WINDOW: return CATUnicodeString("INVALID_SELECTION_WINDOW");
    case CATIA_WINDOW: return CATUnicodeString("CATIA_WINDOW");
    case KDN_WINDOW: return CATUnicodeString("KDN_WINDOW");
    default: return CATUnicodeString("<switch/default>");
  }
}

CATUnicodeString KDNTraceUtil::GetString(const KDNIPdmUpdCtx_var& spIPdmUpdCtx)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::GetString");
  if (!spIPdmUpdCtx) return usNULL_VAR;
  return spIPdmUpdCtx->ToString();
}

// Gives the storage name of the document behind an editor. The result is always a text that can go
// into a trace line: "[NULL_var]" for an empty handle and "[ERROR]" when the way to the document
// fails.
CATUnicodeString KDNTraceUtil::GetEditorString(const CATIEditor_var& spIEditor)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::GetEditorString");
  if (!spIEditor) return CATUnicodeString("[NULL_var]");

  // This preset is what the caller gets if an error ends the try block before the last assignment
  // in it.
  CATUnicodeString usEditorString("[ERROR]");
  CATTry {
    CATFrmEditor* pFrmEditor = spIEditor->GetEditor();
    KDN_CHECK_ASSERT_THROW(pFrmEditor != NULL);
    CATDocument* pDocument = pFrmEditor->GetDocument();
    KDN_CHECK_ASSERT_THROW(pDocument != NULL);
    usEditorString = pDocument->StorageName();
  }
  CATCatch(CATError, pError) {
    KDN_TRACE("caught error:'", pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
    // A caught CATError belongs to the catcher and has to be released here. The message is read
    // before this, while the object still exists.
    if (pError) pError->Release();
  }
  CATEndTry;
  return usEditorString;
}

// Builds the label of an object by trying its interfaces in a fixed order: default root node,
// KDNINode, product, drawing, and last a placeholder. The first match decides, so an object that
// offers both KDNINode and CATIProduct is labelled as a KDNINode. The class, relation and key
// options take effect only in the KDNINode branch, while products and drawings look at the
// brackets alone.
CATUnicodeString KDNTraceUtil::GetNodeString(const CATBaseUnknown_var& spNode, unsigned char bBrackets,
                                             unsigned char bWithClass, unsigned char bWithRelation,
                                             unsigned char bWithKey)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::GetNodeString");
  if (!spNode) return bBrackets ? "[" + usNULL_VAR + "]" : usNULL_VAR;

  // A PDM node: the default root node has a fixed label; the others are
  // labelled by their PDM key.
  CATUnicodeString usKey;
  KDNIPdmNode_var spIPdmNode(spNode);
  if (!!spIPdmNode) {
    CATBoolean bIsDefaultRootNode = FALSE;
    HRESULT hr = KDNPdmGraphUtil::IsDefaultRootNode(spIPdmNode, &bIsDefaultRootNode);
    // The fixed label is returned as it stands, so the options for brackets, class, relation and
    // key have no influence on it.
    if (SUCCEEDED(hr) && bIsDefaultRootNode) return CATUnicodeString("'default root node'");
    // The key is kept for the KDNINode branch below. It stays empty for objects that are not PDM
    // nodes.
    usKey = spIPdmNode->GetPdmKey();
  }

  KDNINode_var spINode(spNode);
  if (!!spINode) {
    CATUnicodeString usClass;
    if (bWithClass) {
      HRESULT hr = spINode->GetPdmClass(&usClass);
      // A class that can't be read is traced and the label is built all the same, because a dump
      // should not stop over a detail of the label.
      KDN_CHECK_HR_TRACE(hr, "spINode->GetPdmClass");
    }

    CATUnicodeString usLabel;
    // Without a description the label is a placeholder, with the class behind it if that was asked
    // for. The method returns at once, so key and relation are left out in this case.
    if (FAILED(spINode->GetNodeDescriptionString(&usLabel))) {
      usLabel = "'?KDN-Node?'";
      if (bWithClass) usLabel += " (" + usClass + ")";
      return bBrackets ? "[" + usLabel + "]" : usLabel;
    }

    CATUnicodeString usExtra = usClass;
    // Class and key share one pair of parentheses. With the description "Bolt", class "C" and key
    // "K" the label becomes "Bolt (C|K)"; without the class it is "Bolt (K)", and with neither it
    // stays "Bolt".
    if (bWithKey) usExtra = usExtra.IsNull() ? usKey : usExtra + "|" + usKey;
    if (!usExtra.IsNull()) usLabel += " (" + usExtra + ")";
    if (bBrackets) usLabel = "[" + usLabel + "]";

    // This step leads to GetPdmRelString, which calls GetNodeString again for the relation node
    // itself. Those inner calls pass 0 for bWithRelation, and that is what keeps the two methods
    // from calling each other without end.
    if (bWithRelation) {
      // The PDM relation node behind the object: the object itself, or the PDM
      // node a tree node of a relation shows.
      KDNIPdmRelNode_var spIPdmRelNode(spNode);
      if (!spIPdmRelNode) {
        KDNIRepNode_var spIRepNode(spNode);
        CATBoolean bRepresentsPdmRelNode = FALSE;
        if (!!spIRepNode) {
          HRESULT hr = spIRepNode->RepresentsPdmRelNode(&bRepresentsPdmRelNode, NULL);
          KDN_CHECK_HR_TRACE(hr, "spIRepNode->RepresentsPdmRelNode");
          // After a failure the flag is set back, so that the PDM node is not asked for on the
          // strength of an output that may not have been filled.
          if (FAILED(hr)) bRepresentsPdmRelNode = FALSE;
        }
        if (bRepresentsPdmRelNode) {
          KDNIPdmNode_var spIPdmNodeOfRepNode;
          HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNodeOfRepNode, FALSE, NULL);
          KDN_CHECK_HR_TRACE(hr, "spIRepNode->GetPdmNode");
          // Assigning a handle of another interface type queries for the interface. If the PDM
          // node is no relation node, spIPdmRelNode stays empty and the relation part below is
          // skipped.
          if (SUCCEEDED(hr)) spIPdmRelNode = spIPdmNodeOfRepNode;
        }
      }
      if (!!spIPdmRelNode) {
        CATUnicodeString usPdmRelString;
        HRESULT hr = GetPdmRelString(spIPdmRelNode, bWithClass, bWithKey, &usPdmRelString);
        KDN_CHECK_HR_TRACE(hr, "GetPdmRelString");
        // With keys, the relation text names both ends and the relation node in full and therefore
        // replaces the whole label, brackets included. Without keys it is added behind the label,
        // as in "Bolt (rel: A <---> R <---> B )".
        if (bWithKey)
          usLabel = usPdmRelString;
        else
          usLabel += " (rel: " + usPdmRelString + " )";
      }
    }
    return usLabel;
  }

  // Reached only by objects without KDNINode, since that branch returns in all its cases.
  CATIProduct_var spIProduct(spNode);
  if (!!spIProduct) {
    CATUnicodeString usLabel;
    // IsReference answers through its HRESULT: success means a reference, which is labelled by its
    // part number alone. A failure is taken as an instance and labelled by father and instance,
    // for example "Frame/Bolt.1".
    if (FAILED(spIProduct->IsReference())) {
      // An instance: the father's part number and the instance name.
      CATUnicodeString usParent;
      KDNIPsnNode_var spIPsnNode(spIProduct);
      if (!spIPsnNode) {
        usParent = "'no PSN node interface'";
      } else {
        CATIProduct_var spIProductOnFather;
        HRESULT hr = spIPsnNode->GetFatherProduct(&spIProductOnFather, FALSE, FALSE);
        // A failed call and a successful one that finds no father get the same placeholder, so the
        // instance name is still shown behind it.
        if (FAILED(hr) || !spIProductOnFather)
          usParent = "'no parent PSN node'";
        else
          usParent = spIProductOnFather->GetPartNumber();
      }
      CATUnicodeString usInstanceName;
      if (FAILED(spIProduct->GetPrdInstanceName(usInstanceName))) usInstanceName = "'no PSN instance name'";
      usLabel = usParent + "/" + usInstanceName;
    } else {
      usLabel = spIProduct->GetPartNumber();
    }
    return bBrackets ? "[" + usLabel + "]" : usLabel;
  }

  KDNIDrawing_var spIDrawing(spNode);
  if (!!spIDrawing) {
    CATUnicodeString usFileName;
    // An empty file name is treated like a failed call, since an empty label would not be noticed
    // in the trace.
    if (FAILED(spIDrawing->GetFileName(&usFileName)) || usFileName.IsNull()) usFileName = "?<Drawing>?";
    return bBrackets ? "[" + usFileName + "]" : usFileName;
  }

  // Written in one piece, the two question marks and the quote would become "^" in compilers that
  // replace trigraphs.
  CATUnicodeString usUnknown("'??" "?'");  // split: no trigraph
  return bBrackets ? "[" + usUnknown + "]" : usUnknown;
}

// Describes a relation as "left <---> relation <---> right", taken from the end objects. Where the
// stored keys lead to a different node than the end object, the nodes found by key follow in
// parentheses. With ends A and B and a left key that leads to X, the text is "A <---> R <---> B (X
// / )"; the empty place shows that the right end agrees.
HRESULT KDNTraceUtil::GetPdmRelString(const KDNIPdmRelNode_var& spIPdmRelNode, unsigned char bWithClass,
                                      unsigned char bWithKey, CATUnicodeString* pusPdmRelString)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::GetPdmRelString");
  KDN_CHECK_VAR(spIPdmRelNode);
  KDN_CHECK_ASSERT(pusPdmRelString != NULL);
  *pusPdmRelString = "";

  KDNIPdmObjNode_var spIPdmObjNodeOnLeftObject, spIPdmObjNodeOnRightObject;
  // The results of these two calls are not checked. An end that stays empty is written as
  // "<NULL_var>" by GetNodeString, so a relation with a missing end can still be dumped.
  spIPdmRelNode->GetLeftObject(&spIPdmObjNodeOnLeftObject);
  spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRightObject);

  // The nodes that the keys stored in the relation name.
  KDNIPdmNode_var spIPdmNodeOnLeftByKey, spIPdmNodeOnRightByKey;
  HRESULT hr = KDNPdmGraphUtil::GetCorrespondingObjNodesByPdmKey(KDNIPdmNode_var(spIPdmRelNode),
                                                                 &spIPdmNodeOnLeftByKey, &spIPdmNodeOnRightByKey);
  // A failed lookup is only traced, as the end objects can be named without it.
  if (FAILED(hr)) KDN_TRACE("KDNPdmGraphUtil::GetCorrespondingObjNodesByPdmKey !");

  // Per end: the key text names the node of the key when it is not the end
  // object itself.
  CATUnicodeString usKeyText[2];
  // The pointers refer to the handles above, with index 0 for the left end and 1 for the right in
  // all three arrays, so one loop can treat both ends alike.
  const KDNIPdmObjNode_var* pEndObjects[2] = {&spIPdmObjNodeOnLeftObject, &spIPdmObjNodeOnRightObject};
  const KDNIPdmNode_var* pEndsByKey[2] = {&spIPdmNodeOnLeftByKey, &spIPdmNodeOnRightByKey};
  for (int iEnd = 0; iEnd < 2; iEnd++) {
    // FALSE is the answer unless both nodes exist and their keys compare as equal. A missing end
    // object or a missing node by key therefore shows up in the parentheses as well, the latter as
    // "<NULL_var>".
    CATBoolean bSame = FALSE;
    if (!!*pEndObjects[iEnd]) {
      KDNIPdmNode_var spIPdmNodeOnEndObject(*pEndObjects[iEnd]);
      KDN_CHECK_VAR(spIPdmNodeOnEndObject);
      if (!!*pEndsByKey[iEnd]) {
        hr = KDNPdmGraphUtil::KeysAreEqual(spIPdmNodeOnEndObject, *pEndsByKey[iEnd], &bSame);
        KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::KeysAreEqual");
        if (FAILED(hr)) bSame = FALSE;
      }
    }
    if (!bSame) usKeyText[iEnd] = GetNodeString(*pEndsByKey[iEnd], 0, bWithClass, 0, bWithKey);
  }

  *pusPdmRelString = GetNodeString(spIPdmObjNodeOnLeftObject, 0, bWithClass, 0, bWithKey) + " <---> " +
                     GetNodeString(spIPdmRelNode, 0, bWithClass, 0, bWithKey) + " <---> " +
                     GetNodeString(spIPdmObjNodeOnRightObject, 0, bWithClass, 0, bWithKey);
  // One differing end is enough for the parentheses. If both ends agree, both texts are empty and
  // nothing is added.
  if (!usKeyText[0].IsNull() || !usKeyText[1].IsNull())
    *pusPdmRelString += " (" + usKeyText[0] + " / " + usKeyText[1] + ")";
  KDN_RETURN_OK;
}

// Climbs from the product to the root over the father products and writes the labels from the root
// down. For labels A, B and C the one-line form is "'A / B / C'". The other form puts them on
// three lines, indented by 0, 1 and 2 blanks. An empty handle or a product without KDNIPsnNode
// gives an empty text.
CATUnicodeString KDNTraceUtil::GetPsnPathToRootString(const CATIProduct_var& spIProduct, unsigned char bOneLine)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::GetPsnPathToRootString");
  if (!spIProduct) return CATUnicodeString();
  KDNIPsnNode_var spIPsnNode(spIProduct);
  if (!spIPsnNode) return CATUnicodeString();

  // The labels from the root down to the product.
  CATListValCATUnicodeString Labels;
  CATIProduct_var spIProductOnCurrent(spIProduct);
  while (!!spIProductOnCurrent) {
    // The climb meets the product first and the root last, so inserting at the front leaves the
    // root at position 1.
    Labels.InsertAt(1, GetNodeString(spIProductOnCurrent));
    KDNIPsnNode_var spIPsnNodeOnCurrent(spIProductOnCurrent);
    CATIProduct_var spIProductOnFather;
    // The loop has two ways to end: this break when the father can't be asked for, or an empty
    // father handle, which ends it through the loop condition. The labels collected up to then are
    // printed in both cases.
    if (!spIPsnNodeOnCurrent || FAILED(spIPsnNodeOnCurrent->GetFatherProduct(&spIProductOnFather, FALSE, FALSE)))
      break;
    spIProductOnCurrent = spIProductOnFather;
  }

  CATUnicodeString usPath;
  if (bOneLine) {
    usPath = "'";
    for (int i = 1; i <= Labels.Size(); i++) {
      if (i > 1) usPath += " / ";
      usPath += Labels[i];
    }
    usPath += "'";
  } else {
    for (int i = 1; i <= Labels.Size(); i++) {
      if (i > 1) usPath += "\n";
      // Label i gets i - 1 blanks, so the root stands at the margin and there is no line end after
      // the last label.
      for (int iBlank = 1; iBlank < i; iBlank++) usPath += " ";
      usPath += Labels[i];
    }
  }
  return usPath;
}

// Writes the labels of a list, one per line or separated by commas. With names N1 and N2 for the
// nodes A and B, the short form reads "'N1'->'A', 'N2'->'B'". The short form ends without a line
// end, which is left to the caller.
void KDNTraceUtil::PrintNodeStrings(const CATListValCATBaseUnknown_var& Nodes, const CATUnicodeString& usCaption,
                                    unsigned char bMultiLine, unsigned char bBrackets, unsigned char bWithClass,
                                    unsigned char bWithRelation, const CATListValCATUnicodeString& Names)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintNodeStrings");
  // Names are used only if there is one for each node. Otherwise Names[i] could reach beyond the
  // list, so a list of another length is ignored as a whole.
  const bool bWithNames = Names.Size() > 0 && Names.Size() == Nodes.Size();
  const char* pcBlank = "";
  if (!usCaption.IsNull()) {
    Write(usCaption, bMultiLine ? "\n" : " ");
    // Below a caption the lines of the multi-line form are set in by one blank; without a caption
    // they start at the margin.
    pcBlank = " ";
  }

  for (int i = 1; i <= Nodes.Size(); i++) {
    // Building a label can take many interface calls, so none is built while the trace is off.
    if (!KDNDebugUtil::IsTraceOn()) continue;
    const CATUnicodeString usLabel = GetNodeString(Nodes[i], bBrackets, bWithClass, bWithRelation, 0);
    if (bMultiLine) {
      if (bWithNames)
        Write("'", Names[i], "' -> ", pcBlank, usLabel, "\n");
      else
        Write(pcBlank, usLabel, "\n");
    } else {
      if (i > 1) Write(", ");
      if (bWithNames)
        Write("'", Names[i], "'->'", usLabel, "'");
      else
        Write("'", usLabel, "'");
    }
  }
}

// ---------------------------------------------------------------------------
// Node keys, relations, node lists and string lists
// ---------------------------------------------------------------------------

HRESULT KDNTraceUtil::PrintKdnNodeKey(const CATBaseUnknown_var& spKdnNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintKdnNodeKey");
  KDNINodeAttributes_var spINodeAttributesOnKdnNode(spKdnNode);
  KDN_CHECK_VAR(spINodeAttributesOnKdnNode);

  // Written before the key is read, so a failure leaves this text without a key behind it.
  // PrintKdnRelations relies on the line being completed here: its own "relations for " comes
  // directly before it.
  Write("node key: ");
  CATUnicodeString usKey;
  HRESULT hr = spINodeAttributesOnKdnNode->GetKey(&usKey);
  KDN_CHECK_HR(hr, "spINodeAttributesOnKdnNode->GetKey");
  Write(usKey, "\n");
  KDN_RETURN_OK;
}

void KDNTraceUtil::PrintStringList(const CATListValCATUnicodeString& Strings)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintStringList");
  // The typed constant makes the comparison below one with a char pointer, where a bare NULL can
  // be taken as an integer.
  const char* const pcNull = NULL;
  for (int i = 1; i <= Strings.Size(); i++) {
    if (Strings[i] == pcNull)
      KDN_TRACE_LINE(i, ".[", "string is NULL pointer", "]");
    else
      KDN_TRACE_LINE(i, ".[", Strings[i], "]");
  }
}

// Lists the names of the right relations and then of the left ones, each with the number of nodes
// behind it. The nodes are fetched just to be counted and are not printed. A line such as
// "2.:Uses: 5" stands for the second relation, with five nodes.
HRESULT KDNTraceUtil::PrintKdnRelations(const CATBaseUnknown_var& spKdnNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintKdnRelations");
  Write("relations for ");
  HRESULT hr = PrintKdnNodeKey(spKdnNode);
  KDN_CHECK_HR(hr, "PrintKdnNodeKey");

  KDNINodeRelations_var spINodeRelationsOnKdnNode(spKdnNode);
  KDN_CHECK_VAR(spINodeRelationsOnKdnNode);
  // Both directions use the same retrieval mode, so the counts on the right and on the left can be
  // compared.
  const KDNNodesToRetrieve NodesToRetrieve = MOST_RECENTLY_UPDATED_NODES;

  KDN_TRACE_LINE("right:");
  CATListValCATUnicodeString RightRelationNames;
  hr = spINodeRelationsOnKdnNode->GetRightRelationNames(&RightRelationNames, FALSE);
  KDN_CHECK_HR(hr, "spINodeRelationsOnKdnNode->GetRightRelationNames");
  for (int i = 1; i <= RightRelationNames.Size(); i++) {
    CATListValCATBaseUnknown_var Nodes;
    hr = spINodeRelationsOnKdnNode->GetRightNodeList(RightRelationNames[i], &Nodes, NodesToRetrieve);
    KDN_CHECK_HR(hr, "spINodeRelationsOnKdnNode->GetRightNodeList");
    KDN_TRACE_LINE(i, ".:", RightRelationNames[i], ": ", Nodes.Size());
  }

  KDN_TRACE_LINE("left:");
  CATListValCATUnicodeString LeftRelationNames;
  hr = spINodeRelationsOnKdnNode->GetLeftRelationNames(&LeftRelationNames, FALSE);
  KDN_CHECK_HR(hr, "spINodeRelationsOnKdnNode->GetLeftRelationNames");
  for (int i = 1; i <= LeftRelationNames.Size(); i++) {
    CATListValCATBaseUnknown_var Nodes;
    hr = spINodeRelationsOnKdnNode->GetLeftNodeList(LeftRelationNames[i], &Nodes, NodesToRetrieve);
    KDN_CHECK_HR(hr, "spINodeRelationsOnKdnNode->GetLeftNodeList");
    KDN_TRACE_LINE(i, ".:", LeftRelationNames[i], ": ", Nodes.Size());
  }
  KDN_TRACE_LINE("");
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintKdnPdmNodeList(const CATListValCATBaseUnknown_var& PdmNodes)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintKdnPdmNodeList");
  for (int i = 1; i <= PdmNodes.Size(); i++) {
    KDN_TRACE_LINE(i, ". PDM Node:");
    KDNIPdmNode_var spIPdmNode(PdmNodes[i]);
    // The handle serves only as a test that the entry is a PDM node. The dump itself works on the
    // entry of the list.
    KDN_CHECK_VAR(spIPdmNode);
    HRESULT hr = PrintKdnAttributes(PdmNodes[i], 0);
    KDN_CHECK_HR(hr, "PrintKdnAttributes");
  }
  KDN_TRACE_LINE("");
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintRelationInstanceInfoList(const CATListValKDNPartToPartRelInstanceInfo& RelInstanceInfos)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintRelationInstanceInfoList");
  KDN_TRACE_LINE("Relation Instance Info List:");
  for (int i = 1; i <= RelInstanceInfos.Size(); i++) {
    KDN_TRACE_LINE("Relation Instance Info [", i, "]:");
    // The entry writes its own content; only the numbered heading comes from here. For an empty
    // list the caption is the whole output.
    RelInstanceInfos[i].Print();
  }
  KDN_RETURN_OK;
}

// ---------------------------------------------------------------------------
// Feature objects: who an object is, and its attributes
// ---------------------------------------------------------------------------

CATListValCATISpecObject_var KDNTraceUtil::m_ProcessedSpecObjects;


// Prints one line that identifies the object and, with details, its chain of fathers and its
// selection path. The details need a path element in the current editor. If none can be found the
// method reports that as an error, although the lines before it have already been written.
HRESULT KDNTraceUtil::PrintSpecObjectInfo(const CATISpecObject_var& spISpecObject, unsigned char bWithDetails)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintSpecObjectInfo");
  CATUnicodeString usComponentName;
  HRESULT hr = KDNInfoUtil::GetComponentName(spISpecObject, &usComponentName);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
  const CATUnicodeString usName = spISpecObject->GetName();
  const CATUnicodeString usDisplayName = spISpecObject->GetDisplayName();
  CATUnicodeString usDocumentName;
  hr = KDNDocUtil::GetDocumentNameFromSpecObject(spISpecObject, &usDocumentName);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetDocumentNameFromSpecObject");

  KDN_TRACE_LINE("===> CATISpecObject: Component:", usComponentName, " Name:", usName, " DisplayName:", usDisplayName,
                 " DocumentName:", usDocumentName);
  if (!bWithDetails) KDN_RETURN_OK;

  // The aggregating parents, from the father upwards.
  CATISpecObject_var spISpecObjectOnParent = TakeOver<CATISpecObject_var>(spISpecObject->GetFather());
  // Climbs until an object has no father. The parents appear from the nearest to the outermost,
  // all with the same indentation.
  while (!!spISpecObjectOnParent) {
    CATUnicodeString usParentComponentName;
    hr = KDNInfoUtil::GetComponentName(spISpecObjectOnParent, &usParentComponentName);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
    KDN_TRACE_LINE("\t", "Aggregating Parent: Component:", usParentComponentName, " Name:",
                   spISpecObjectOnParent->GetName(), " DisplayName:", spISpecObjectOnParent->GetDisplayName());
    spISpecObjectOnParent = TakeOver<CATISpecObject_var>(spISpecObjectOnParent->GetFather());
  }

  // The object's selection path in the current editor.
  CATFrmEditor* pFrmEditor = CATFrmEditor::GetCurrentEditor();
  // A raw pointer that carries a reference and no handle to release it, so this method has to do
  // that itself once the path is printed.
  CATPathElement* pPathElementOnSpecObject = NULL;
  hr = KDNVisUtil::GetPathElementPtrFromNode(spISpecObject, pFrmEditor, &pPathElementOnSpecObject);
  KDN_CHECK_HR(hr, "KDNVisUtil::GetPathElementPtrFromNode");
  KDN_CHECK_ASSERT(pPathElementOnSpecObject);
  hr = PrintPathElement(pPathElementOnSpecObject);
  // Released before the result is checked, because the check can leave the method and the
  // reference would then stay behind.
  pPathElementOnSpecObject->Release();
  pPathElementOnSpecObject = NULL;
  KDN_CHECK_HR(hr, "KDNTraceUtil::PrintPathElement");
  KDN_TRACE_LINE("");
  KDN_RETURN_OK;
}

// Prints an object, its attributes and, through PrintSpecObjectAttribute, the objects these point
// to. The two methods call each other, with iDepth as indentation and m_ProcessedSpecObjects as
// the record of what was visited. A caller from outside starts with depth 0, which begins a new
// record; with another depth, objects of an earlier dump would count as processed.
HRESULT KDNTraceUtil::PrintSpecObjectAttributes(const CATISpecObject_var& spISpecObject, unsigned char bWithAttributes,
                                                int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintSpecObjectAttributes");
  CATUnicodeString usComponentName;
  HRESULT hr = KDNInfoUtil::GetComponentName(spISpecObject, &usComponentName);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
  const CATUnicodeString usName = spISpecObject->GetName();
  const CATUnicodeString usDisplayName = spISpecObject->GetDisplayName();

  CATISpecAttrAccess_var spISpecAttrAccess(spISpecObject);
  KDN_CHECK_VAR(spISpecAttrAccess);

  PrintTabs(iDepth);
  KDN_TRACE_LINE("===> CATISpecObject: Component:", usComponentName, " Name:", usName, " DisplayName:", usDisplayName);
  if (!bWithAttributes) KDN_RETURN_OK;

  // The list is a static member and outlives the call, so it is emptied at the start of a dump and
  // not in the nested calls. The starting object is not entered. If A points to B and B back to A,
  // then B gets index 1, A gets index 2 and is printed once more, and there the reference to B
  // ends the descent.
  if (iDepth == 0) m_ProcessedSpecObjects.RemoveAll();

  // The list of keys belongs to the caller. The unique_ptr deletes it on all ways out, also when a
  // check leaves the loop early. A null result counts as an object without attributes.
  std::unique_ptr<CATListValCATISpecAttrKey_var> pAttrKeys(spISpecAttrAccess->ListAttrKeys());
  const int iKeyCount = pAttrKeys ? pAttrKeys->Size() : 0;
  for (int i = 1; i <= iKeyCount; i++) {
    CATISpecAttrKey_var spISpecAttrKey((*pAttrKeys)[i]);
    KDN_CHECK_VAR(spISpecAttrKey);
    // Borrowed from the handle above and valid as long as that lives, so it must not be released
    // or kept beyond this pass of the loop.
    CATISpecAttrKey* pKey = spISpecAttrKey;
    const CATUnicodeString usType = spISpecAttrAccess->GetTypeName(pKey);
    const CATUnicodeString usQuality = QualityText(spISpecAttrAccess->GetQuality(pKey));
    const CATUnicodeString usInternalType = GetSpecAttributeTypeString(spISpecAttrKey);

    PrintTabs(iDepth);
    // Only value types have a value that can be written as text. External references show their
    // document instead, and the remaining types just name, type and quality.
    if (IsValueType(usType)) {
      KDN_TRACE_LINE("Attribute ", i, ": Name:", spISpecAttrKey->GetName(), " Type:", usType,
                     " InternalType:", usInternalType, " Quality:", usQuality, " Value:",
                     GetAttributeValueAsString(spISpecAttrAccess, spISpecAttrKey));
    } else if (usType == "External") {
      // Stays "?" if the reference leads to no object. If there is an object, it has to be
      // linkable and have a document, otherwise the assertion below reports an error.
      CATUnicodeString usDocumentName("?");
      CATBaseUnknown_var spExternalObject =
          TakeOver<CATBaseUnknown_var>(spISpecAttrAccess->GetExternalObject(pKey, 0));
      if (!!spExternalObject) {
        CATILinkableObject_var spILinkableObjectOnExternal(spExternalObject);
        CATDocument* pDocument = !!spILinkableObjectOnExternal ? spILinkableObjectOnExternal->GetDocument() : NULL;
        KDN_CHECK_ASSERT(pDocument != NULL);
        usDocumentName = pDocument->StorageName();
      }
      std::vector<unsigned char> BinaryValue;
      // Fetched for its length alone; the bytes themselves are not written to the trace. Index 0
      // addresses a single value, whereas list entries are addressed from 1 upwards.
      spISpecAttrAccess->GetExternalBinaryValue(pKey, BinaryValue, 0);
      KDN_TRACE_LINE("Attribute ", i, ": Name:", spISpecAttrKey->GetName(), " Type:", usType,
                     " InternalType:", usInternalType, " Quality:", usQuality, " DocumentName:", usDocumentName,
                     " BinaryNameLength:", static_cast<int>(BinaryValue.size()));
    } else {
      KDN_TRACE_LINE("Attribute ", i, ": Name:", spISpecAttrKey->GetName(), " Type:", usType,
                     " InternalType:", usInternalType, " Quality:", usQuality);
    }

    // The objects the attribute points to.
    if (usType == "SpecObject" || usType == "Component") {
      // The line of the attribute is already written, so the dump of the object it points to
      // follows directly below it, one level deeper.
      hr = PrintSpecObjectAttribute(TakeOver<CATISpecObject_var>(spISpecAttrAccess->GetSpecObject(pKey, 0)), iDepth);
      KDN_CHECK_HR(hr, "PrintSpecObjectAttribute");
    } else if (usType == "External") {
      hr = PrintSpecObjectAttribute(TakeOver<CATISpecObject_var>(spISpecAttrAccess->GetExternalObject(pKey, 0)),
                                    iDepth);
      KDN_CHECK_HR(hr, "PrintSpecObjectAttribute");
    } else if (usType == "List of SpecObject" || usType == "List of Components" || usType == "List of External") {
      const bool bExternal = (usType == "List of External");
      const int iSize = spISpecAttrAccess->GetListSize(pKey);
      // The entries run from 1 to the size inclusive, because index 0 is the one used for
      // attributes that are not lists. An empty entry does not stop the loop:
      // PrintSpecObjectAttribute reports it and returns successfully.
      for (int j = 1; j <= iSize; j++) {
        PrintTabs(iDepth);
        KDN_TRACE_LINE("printing list item [", j, "]:");
        CATISpecObject_var spISpecObjectOnAttr =
            bExternal ? TakeOver<CATISpecObject_var>(spISpecAttrAccess->GetExternalObject(pKey, j))
                      : TakeOver<CATISpecObject_var>(spISpecAttrAccess->GetSpecObject(pKey, j));
        hr = PrintSpecObjectAttribute(spISpecObjectOnAttr, iDepth);
        KDN_CHECK_HR(hr, "PrintSpecObjectAttribute");
      }
    }
  }
  KDN_RETURN_OK;
}

// Decides whether an object found behind an attribute is dumped. An empty handle or an object
// already on the list gets just a line; a new one is entered and passed to
// PrintSpecObjectAttributes.
HRESULT KDNTraceUtil::PrintSpecObjectAttribute(const CATISpecObject_var& spISpecObject, int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintSpecObjectAttribute");
  if (!spISpecObject) {
    PrintTabs(iDepth);
    KDN_TRACE_LINE("-> attribute is NULL_var");
    KDN_RETURN_OK;
  }

  // A reference and not a copy: the entry added below has to be seen by the nested calls.
  CATListValCATISpecObject_var& ProcessedSpecObjects = m_ProcessedSpecObjects;
  const int iPosition = ProcessedSpecObjects.Locate(spISpecObject);
  // Positions count from 1 and a value of 0 means not found. The index written here is the one
  // printed when the object was added, so the earlier place in the trace can be looked up.
  if (iPosition > 0) {
    PrintTabs(iDepth);
    KDN_TRACE_LINE("-> attribute has already been processed (index ", iPosition, ")");
    KDN_RETURN_OK;
  }

  // Entered before the descent, not after it. An object that leads back to itself is then found on
  // the list by the nested call, and the recursion ends.
  ProcessedSpecObjects.Append(spISpecObject);
  PrintTabs(iDepth);
  KDN_TRACE_LINE("-> added attribute (index ", ProcessedSpecObjects.Size(), ")");
  // The depth passed on is at least 1 for a dump that started at 0, so the nested call doesn't
  // empty the list of processed objects.
  HRESULT hr = PrintSpecObjectAttributes(spISpecObject, TRUE, iDepth + 1);
  KDN_CHECK_HR(hr, "PrintSpecObjectAttributes");
  KDN_RETURN_OK;
}

CATUnicodeString KDNTraceUtil::GetAttributeValueAsString(const CATISpecAttrAccess_var& spISpecAttrAccess,
                                                         const CATISpecAttrKey_var& spISpecAttrKey)
{
  return KDNSpecAttrTexts::AttributeValueText(spISpecAttrAccess, spISpecAttrKey);
}

CATUnicodeString KDNTraceUtil::GetSpecAttributeTypeString(const CATISpecAttrKey_var& spISpecAttrKey)
{
  return KDNSpecAttrTexts::AttributeTypeText(spISpecAttrKey);
}

// ---------------------------------------------------------------------------
// Tree nodes
// ---------------------------------------------------------------------------

HRESULT KDNTraceUtil::PrintDisplayString(const KDNIRepNode_var& spIRepNode, unsigned char bWithPath)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintDisplayString");
  KDN_CHECK_VAR(spIRepNode);
  CATUnicodeString usDisplayString;
  HRESULT hr = spIRepNode->GetDisplayString(&usDisplayString, FALSE);
  KDN_CHECK_HR(hr, "spIRepNode->GetDisplayString");

  // The display string is read before this choice, so a failure there ends the method in both
  // forms, though only the short one prints it.
  if (!bWithPath) {
    KDN_TRACE_LINE("Rep Node:[", usDisplayString, "]");
    KDN_RETURN_OK;
  }

  CATUnicodeString usPath;
  KDNIRepNode_var spIRepNodeOnParent;
  // Having no parent is no error, as it is the case for a root. The path then begins with the node
  // itself: "node / key" instead of "parent / node / key". Just the direct parent is shown, not
  // the whole way up.
  if (SUCCEEDED(spIRepNode->GetParent(&spIRepNodeOnParent)) && !!spIRepNodeOnParent)
    usPath = GetNodeString(spIRepNodeOnParent) + " / ";
  usPath += GetNodeString(spIRepNode) + " / ";

  KDNINodeAttributes_var spINodeAttributesOnRepNode(spIRepNode);
  KDN_CHECK_VAR(spINodeAttributesOnRepNode);
  CATUnicodeString usKey;
  hr = spINodeAttributesOnRepNode->GetKey(&usKey);
  KDN_CHECK_HR(hr, "spINodeAttributesOnRepNode->GetKey");
  usPath += usKey;

  KDN_TRACE_LINE("Rep Node:[", usPath, "]");
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintKdnRepNodeList(const CATListValCATBaseUnknown_var& RepNodes,
                                          const CATUnicodeString& usCaption, unsigned char bWithPath)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintKdnRepNodeList");
  if (!usCaption.IsNull()) KDN_TRACE_LINE(usCaption);
  for (int i = 1; i <= RepNodes.Size(); i++) {
    // Leaves the line open for PrintDisplayString, which ends it, so that an entry reads "1. Rep
    // Node:[...]".
    Write(i, ". ");
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    HRESULT hr = PrintDisplayString(spIRepNode, bWithPath);
    KDN_CHECK_HR(hr, "PrintDisplayString");
  }
  KDN_RETURN_OK;
}

// Prints the node and then its children from top to bottom, indented by one tab per level. Visited
// nodes are not recorded, so the recursion relies on the nodes forming a true tree and ends at
// those without direct children. An error in one branch is passed up and ends the whole dump.
HRESULT KDNTraceUtil::PrintKdnRepTree(const KDNIRepNode_var& spIRepNodeOnRepTreeRoot, int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintKdnRepTree");
  KDN_CHECK_VAR(spIRepNodeOnRepTreeRoot);
  // The blank lines before and after belong to the dump as a whole, so the nested calls, which
  // have a depth above 0, don't write them.
  if (iDepth == 0) KDN_TRACE_LINE("");

  CATUnicodeString usDisplayString;
  HRESULT hr = spIRepNodeOnRepTreeRoot->GetDisplayString(&usDisplayString, FALSE);
  KDN_CHECK_HR(hr, "spIRepNodeOnRepTreeRoot->GetDisplayString");
  PrintTabs(iDepth);
  KDN_TRACE_LINE("[", usDisplayString, "]");

  CATListValCATBaseUnknown_var DirectChildren;
  hr = spIRepNodeOnRepTreeRoot->GetDirectChildren(&DirectChildren, FALSE);
  KDN_CHECK_HR(hr, "spIRepNodeOnRepTreeRoot->GetDirectChildren");
  for (int i = 1; i <= DirectChildren.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnDirectChild(DirectChildren[i]);
    KDN_CHECK_VAR(spIRepNodeOnDirectChild);
    hr = PrintKdnRepTree(spIRepNodeOnDirectChild, iDepth + 1);
    KDN_CHECK_HR(hr, "PrintKdnRepTree");
  }

  if (iDepth == 0) KDN_TRACE_LINE("");
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintRepNodeContainerContent(const KDNIRepNodeCont_var& spIRepNodeCont)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintRepNodeContainerContent");
  KDN_CHECK_VAR(spIRepNodeCont);
  CATListValCATBaseUnknown_var RepNodes;
  HRESULT hr = spIRepNodeCont->GetAllRepNodes(&RepNodes);
  KDN_CHECK_HR(hr, "spIRepNodeCont->GetAllRepNodes");
  // The empty caption suppresses the heading line, and FALSE selects the short form without parent
  // and key.
  hr = PrintKdnRepNodeList(RepNodes, CATUnicodeString(), FALSE);
  KDN_CHECK_HR(hr, "PrintKdnRepNodeList");
  KDN_RETURN_OK;
}

// Prints the way between a tree node and its root, with the relations to be displayed at each
// step. If the root can't be found, or the path holds a single element, one quoted label is all
// that is written. The labels come without brackets but with class, relation and key.
HRESULT KDNTraceUtil::PrintRepPathFromRoot(const KDNIRepNode_var& spIRepNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintRepPathFromRoot");
  KDN_CHECK_VAR(spIRepNode);

  KDNIRepNode_var spIRepNodeOnRootParentObject;
  CATListValCATBaseUnknown_var Path;
  HRESULT hr = spIRepNode->GetRootParentObject(&spIRepNodeOnRootParentObject, &Path, TRUE);
  // The failure is tested first, so the path is not looked at when the call did not deliver one.
  if (FAILED(hr) || Path.Size() == 1) {
    KDN_TRACE("'", GetNodeString(spIRepNode, 0, 1, 1, 1), "'");
    KDN_RETURN_OK;
  }
  // A successful call with an empty path prints nothing and is not treated as an error.
  if (Path.Size() == 0) KDN_RETURN_OK;

  KDN_TRACE("spIRepNode:", GetNodeString(spIRepNode, 0, 1, 1, 1));
  const int iCount = Path.Size();
  for (int i = 1; i <= iCount; i++) {
    KDNIRepNode_var spIRepNodeOnPathElement;
    {
      KDNIRepNode_var spIRepNode(Path[i]);  // the path element, as the checks name it
      KDN_CHECK_VAR(spIRepNode);
      // Copied to the outer handle because the inner one, which hides the parameter of the same
      // name, ends with this block.
      spIRepNodeOnPathElement = spIRepNode;
    }
    CATListValKDNNodeRelationInfo NodeRelationInfos;
    hr = spIRepNodeOnPathElement->GetPdmRelationsToBeDisplayed(&NodeRelationInfos);
    // A failure is only traced. The element is still printed, so the path stays complete in the
    // dump.
    KDN_CHECK_HR_TRACE(hr, "spIRepNode->GetPdmRelationsToBeDisplayed");
    CATUnicodeString usRelations;
    for (int j = 1; j <= NodeRelationInfos.Size(); j++)
      usRelations += "'" + NodeRelationInfos[j].GetRelationName() + "'/'" +
                     NodeRelationInfos[j].GetRelationDirection() + "' ";
    // With three elements, the second line reads "(2/3): 'Name'/'Direction'  -> label", and an
    // element without relations has nothing between the colon and the arrow.
    KDN_TRACE_LINE("\t(", i, "/", iCount, "): ", usRelations, " -> ",
                   GetNodeString(spIRepNodeOnPathElement, 0, 1, 1, 1));
  }
  KDN_RETURN_OK;
}

// ---------------------------------------------------------------------------
// Windows
// ---------------------------------------------------------------------------

HRESULT KDNTraceUtil::PrintWindowInformation(const CATListPtrCATFrmWindow& FrmWindows)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintWindowInformation");
  KDN_TRACE_LINE("Current Windows in Session:");
  for (int i = 1; i <= FrmWindows.Size(); i++) {
    KDN_TRACE_LINE("i:[", i, "]:");
    CATFrmWindow* pFrmWindow = FrmWindows[i];
    // An empty entry is reported as an error here, after its number has been written, so the trace
    // shows which position it was.
    KDN_CHECK_ASSERT(pFrmWindow != NULL);
    HRESULT hr = PrintWindowInformation(pFrmWindow);
    KDN_CHECK_HR(hr, "PrintWindowInformation");
  }
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintWindowInformation(CATFrmWindow* pFrmWindow)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintWindowInformation");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  KDN_TRACE_LINE("CATFrmWindow Base Name:[", pFrmWindow->GetBaseName(), "]");

  KDNIKdnFrmWindow_var spIKdnFrmWindow(pFrmWindow);
  // A window without this interface is a normal case in a session. It is noted and the result is
  // success, so the loop over all windows goes on.
  if (!spIKdnFrmWindow) {
    KDN_TRACE_LINE("No KDNIKdnFrmWindow interface.");
    KDN_RETURN_OK;
  }
  CATUnicodeString usWindowTitle;
  HRESULT hr = spIKdnFrmWindow->GetWindowTitle(&usWindowTitle);
  KDN_CHECK_HR(hr, "spIKdnFrmWindow->GetWindowTitle");
  if (KDNDebugUtil::IsTraceOn()) {
    Write("KDN Window Title:[", usWindowTitle, "], KDN Window Type:[", "KDN_WINDOW", "]");
    // std::endl ends the line and flushes the stream, and the additional line feed leaves a blank
    // line between windows. The stream is written to directly, which is why the trace switch is
    // tested above.
    KDNDebugUtil::Stream() << std::endl << '\n';
  }
  KDN_RETURN_OK;
}

// ---------------------------------------------------------------------------
// Product nodes
// ---------------------------------------------------------------------------

HRESULT KDNTraceUtil::PrintPsnNodeInformation(const KDNIPsnNode_var& spIPsnNode, const unsigned char& bRecursive,
                                              int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPsnNodeInformation");
  // The test comes before all calls to the node, so the cost of collecting children and files
  // arises only at the trace levels that show them.
  if (!TraceLevelIsOneOrThree()) KDN_RETURN_OK;

  if (iDepth == 0) KDN_TRACE_LINE("");
  // An empty handle is noted and counts as success. The recursion below depends on this when a
  // child doesn't offer KDNIPsnNode.
  if (!spIPsnNode) {
    KDN_TRACE_LINE("KDNTraceUtil::PrintPsnNodeInformation -> ", "spIPsnNode == NULL_var, returning");
    KDN_RETURN_OK;
  }
  const KDNContextProcess NoContextProcess = static_cast<KDNContextProcess>(0);

  CATUnicodeString usPsnNodeType;
  HRESULT hr = spIPsnNode->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL);
  KDN_CHECK_HR(hr, "spIPsnNode->GetPsnNodeType");
  PrintTabs(iDepth);
  KDN_TRACE_LINE("===> ", GetNodeString(spIPsnNode), ", node type:[", usPsnNodeType, "]");

  KDNBomType BomType = KDN_BOM_TYPE_INVALID;
  hr = spIPsnNode->GetPdmBomInfo(&BomType, TRUE, NoContextProcess);
  KDN_CHECK_HR(hr, "spIPsnNode->GetPdmBomInfo");
  CATUnicodeString usBomType;
  // The range test assumes that INVALID is the lowest and ALL the highest value of the
  // enumeration. A value outside it leaves the text empty, so "[]" is printed and not the "?" of
  // GetBomTypeString.
  if (BomType >= KDN_BOM_TYPE_INVALID && BomType <= KDN_BOM_TYPE_ALL) usBomType = GetBomTypeString(BomType);
  PrintTabs(iDepth);
  KDN_TRACE_LINE("- BOM type:[", usBomType, "]");

  // Direct children and their reference files, BOM first, then non-BOM.
  const KDNBomType ListedBomTypes[2] = {KDN_BOM_TYPE_BOM, KDN_BOM_TYPE_NONBOM};
  const char* const ChildrenCaptions[2] = {"- Direct BOM children:", "- Direct Non-BOM children:"};
  const char* const FilesCaptions[2] = {"- Direct BOM child reference files:",
                                        "- Direct Non-BOM child reference files:"};
  for (int iType = 0; iType < 2; iType++) {
    CATListValCATBaseUnknown_var Children;
    hr = spIPsnNode->GetDirectChildren(&Children, TRUE, TRUE, ListedBomTypes[iType], FALSE, FALSE, TRUE,
                                       NoContextProcess);
    KDN_CHECK_HR(hr, "spIPsnNode->GetDirectChildren");
    PrintTabs(iDepth);
    Write(ChildrenCaptions[iType]);
    for (int i = 1; i <= Children.Size(); i++) {
      // The test avoids building labels that would not be printed.
      if (KDNDebugUtil::IsTraceOn()) Write(" ", GetNodeString(Children[i]));
    }
    Write("\n");
  }
  for (int iType = 0; iType < 2; iType++) {
    CATListValCATBaseUnknown_var ReferenceChildren;
    CATListValCATUnicodeString FileNames;
    // Two lists come back, but only the file names are printed. The nodes are taken because the
    // call delivers them along with the names.
    hr = spIPsnNode->GetDirectReferenceChildNodes(&ReferenceChildren, ListedBomTypes[iType], &FileNames, TRUE,
                                                  NoContextProcess, FALSE);
    KDN_CHECK_HR(hr, "spIPsnNode->GetDirectReferenceChildNodes");
    PrintTabs(iDepth);
    Write(FilesCaptions[iType]);
    for (int i = 1; i <= FileNames.Size(); i++) Write(" [", FileNames[i], "]");
    Write("\n");
  }

  if (bRecursive) {
    CATListValCATBaseUnknown_var AllChildren;
    // The children are fetched again with KDN_BOM_TYPE_ALL, since the lists above exist only
    // inside their loop. One call covers both kinds, and the children follow after the complete
    // block of their father.
    hr = spIPsnNode->GetDirectChildren(&AllChildren, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                       NoContextProcess);
    KDN_CHECK_HR(hr, "spIPsnNode->GetDirectChildren");
    for (int i = 1; i <= AllChildren.Size(); i++) {
      KDNIPsnNode_var spIPsnNodeOnChild(AllChildren[i]);
      // The conversion above may leave an empty handle. It is passed on unchecked, as the called
      // method handles that case itself.
      hr = PrintPsnNodeInformation(spIPsnNodeOnChild, bRecursive, iDepth + 1);
      KDN_CHECK_HR(hr, "PrintPsnNodeInformation");
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintPsnNodeList(const CATListValCATBaseUnknown_var& PsnNodes)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPsnNodeList");
  for (int i = 1; i <= PsnNodes.Size(); i++) {
    Write(i, ". PSN Node: ");
    // The list holds general objects, while PrintPsnAttributes is called with a product, hence the
    // conversion. The number written before it stays on the same line as whatever that method
    // prints first.
    CATIProduct_var spIProductOnPsnNode(PsnNodes[i]);
    HRESULT hr = PrintPsnAttributes(spIProductOnPsnNode);
    KDN_CHECK_HR(hr, "PrintPsnAttributes");
  }
  KDN_RETURN_OK;
}
