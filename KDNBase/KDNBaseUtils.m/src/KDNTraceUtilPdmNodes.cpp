// Trace dumps of PDM nodes, their containers and their relations.

#include "KDNTraceUtil.h"

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATListValKDNTrafoMatrix.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNTraceUtilInternal.h"

using KDNTraceUtilInternal::TraceLevelIsOneOrThree;
using KDNTraceUtilInternal::Write;

// ---------------------------------------------------------------------------
// PDM nodes and containers
// ---------------------------------------------------------------------------

HRESULT KDNTraceUtil::PrintAllPdmNodes()
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintAllPdmNodes");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  // The container comes straight from KDNGlobVarsUtil here. PrintGlobalPdmNodeContainerContent
  // reaches it through the global interface instead; from there on both take the same path through
  // GetAllPdmNodes and PrintKdnPdmNodeList.
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");

  CATListValCATBaseUnknown_var PdmNodes;
  hr = spIPdmNodeCont->GetAllPdmNodes(&PdmNodes);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->GetAllPdmNodes");

  hr = PrintKdnPdmNodeList(PdmNodes);
  KDN_CHECK_HR(hr, "PrintKdnPdmNodeList");
  KDN_RETURN_OK;
}

// Takes two steps to the container: first the global interface, then the container it holds. Each
// handle is checked in addition to the return code, because the next call is made through it.
HRESULT KDNTraceUtil::PrintGlobalPdmNodeContainerContent()
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintGlobalPdmNodeContainerContent");
  KDNIGlobal_var spIGlobal;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalInterface");
  KDN_CHECK_VAR(spIGlobal);

  KDNIPdmNodeCont_var spIPdmNodeCont;
  hr = spIGlobal->GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "spIGlobal->GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);

  CATListValCATBaseUnknown_var PdmNodes;
  hr = spIPdmNodeCont->GetAllPdmNodes(&PdmNodes);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->GetAllPdmNodes");

  hr = PrintKdnPdmNodeList(PdmNodes);
  KDN_CHECK_HR(hr, "PrintKdnPdmNodeList");
  KDN_RETURN_OK;
}

// Writes one line for the node. A node that also has the relation interface is described by
// GetPdmRelString, any other by GetNodeString.
void KDNTraceUtil::PrintPdmNodeInfo(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPdmNodeInfo");
  // Leaves before any text is built, so at other trace levels the method costs no more than this
  // test.
  if (!TraceLevelIsOneOrThree()) return;

  KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
  if (!spIPdmRelNode) {
    KDN_TRACE_LINE(GetNodeString(spIPdmNode));
    return;
  }
  CATUnicodeString usPdmRelString;
  HRESULT hr = GetPdmRelString(spIPdmRelNode, 0, 0, &usPdmRelString);
  KDN_CHECK_HR_TRACE(hr, "GetPdmRelString");
  KDN_TRACE_LINE(usCaption, " ", usPdmRelString);
}

void KDNTraceUtil::PrintPdmNodeListInfo(const CATListValCATBaseUnknown_var& PdmNodes, const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPdmNodeListInfo");
  // PrintPdmNodeInfo makes the same test for each node, but it is needed here too: without it the
  // caption would be written with no nodes below it.
  if (!TraceLevelIsOneOrThree()) return;

  if (!usCaption.IsNull()) KDN_TRACE_LINE(usCaption);
  for (int i = 1; i <= PdmNodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNode(PdmNodes[i]);
    if (!spIPdmNode) {
      // The first element that is not a PDM node ends the whole list, so the ones after it are not
      // written. The method returns nothing, so the problem shows only in the trace.
      KDN_CHECK_VAR_TRACE(spIPdmNode);
      return;
    }
    // The caption has already been written once for the whole list, so the single nodes get an
    // empty one.
    PrintPdmNodeInfo(spIPdmNode, CATUnicodeString());
  }
}

// Goes from the rep node to its PDM node and hands that to PrintKdnAttributes. Depth 0 makes it
// the outermost node of the dump, which also brings the blank line before the info attributes.
HRESULT KDNTraceUtil::PrintPdmNodeAttributes(const KDNIRepNode_var& spIRepNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPdmNodeAttributes");
  KDN_CHECK_VAR(spIRepNode);
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, FALSE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  hr = PrintKdnAttributes(spIPdmNode, 0);
  KDN_CHECK_HR(hr, "PrintKdnAttributes");
  KDN_RETURN_OK;
}

// ---------------------------------------------------------------------------
// Relations
// ---------------------------------------------------------------------------

void KDNTraceUtil::PrintNodeRelationInfo(const KDNNodeRelationInfo& NodeRelationInfo)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintNodeRelationInfo");
  KDN_TRACE_LINE("relation name:", NodeRelationInfo.GetRelationName(), ", relation direction:",
                 NodeRelationInfo.GetRelationDirection());
}

void KDNTraceUtil::PrintNodeRelationInfoList(const CATListValKDNNodeRelationInfo& NodeRelationInfos,
                                             const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintNodeRelationInfoList");
  // The arrow is added only to a real caption. With the caption "X" and 2 entries the text begins
  // "X -> 2", with an empty caption it begins with the number.
  const CATUnicodeString usPrefix = usCaption.IsNull() ? usCaption : usCaption + " -> ";
  KDN_TRACE(usPrefix, NodeRelationInfos.Size(), " node relation info(s)");
  for (int i = 1; i <= NodeRelationInfos.Size(); i++) {
    // The number is written without a line end so that PrintNodeRelationInfo completes the same
    // line.
    Write(i, ".: ");
    PrintNodeRelationInfo(NodeRelationInfos[i]);
  }
}

// Looks up the relation name, tests whether the relation stands for several instances, and only
// then writes the instance names and the matrices. The name is fetched first because each of the
// messages contains it.
HRESULT KDNTraceUtil::PrintMultiQuantityRelationInfo(const KDNIPdmRelNode_var& spIPdmRelNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintMultiQuantityRelationInfo");
  KDN_CHECK_VAR(spIPdmRelNode);
  CATUnicodeString usRelationName;
  HRESULT hr = spIPdmRelNode->GetRelationAttr(&usRelationName, NULL);
  KDN_CHECK_HR(hr, "spIPdmRelNode->GetRelationAttr");
  unsigned char bIsMultiQuantity = FALSE;
  CATListValCATUnicodeString InstanceNames;
  // One call answers the question and fills the instance names. The outputs that are not shown are
  // passed as NULL.
  hr = KDNInfoUtil::IsMultiQuantityRelation(spIPdmRelNode, &bIsMultiQuantity, &InstanceNames, NULL, NULL, NULL);
  KDN_CHECK_HR(hr, "KDNInfoUtil::IsMultiQuantityRelation");
  const char* const pcPrefix = "KDNTraceUtil::PrintMultiQuantityRelationInfo -> [";
  // A relation that is not multi-quantity is a valid answer, so it gives one line and success, and
  // no matrices are requested.
  if (!bIsMultiQuantity) {
    KDN_TRACE_LINE(pcPrefix, usRelationName, "] is not a multi-quantity relation");
    KDN_RETURN_OK;
  }
  KDN_TRACE_LINE(pcPrefix, usRelationName, "] instance names:");
  PrintStringList(InstanceNames);
  KDN_TRACE_LINE(pcPrefix, usRelationName, "] transformation matrices:");
  CATListValKDNTrafoMatrix TrafoMatrices;
  // The matrices are fetched after the names have been written, so the names are already in the
  // trace if this call fails.
  hr = KDNInfoUtil::GetTrafoMatrixInformation(spIPdmRelNode, &TrafoMatrices);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetTrafoMatrixInformation");
  hr = PrintMatrixList(TrafoMatrices);
  KDN_CHECK_HR(hr, "PrintMatrixList");
  KDN_RETURN_OK;
}
