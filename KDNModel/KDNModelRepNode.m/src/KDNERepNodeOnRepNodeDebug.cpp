// Debug notes of a tree node and their print. The notes only ever grow;
// nothing but PrintDebugInfo reads them.

#include "KDNDebugUtil.h"
#include "KDNERepNodeOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"

// Gathers name/value pairs and free texts on the node, then traces them on request together with
// two lookups by key. Names and values lie in parallel lists matched by position alone, so both
// must grow in the same call. A text stays on this node or is passed to the rep nodes of its PDM
// node.
HRESULT KDNERepNodeOnRepNode::AddDebugAttribute(const CATUnicodeString& usName, const CATUnicodeString& usValue) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::AddDebugAttribute");
  m_DebugAttrNames.Append(usName);
  m_DebugAttrValues.Append(usValue);
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::AddDebugInfoString(const CATUnicodeString& usDebugInfo,
                                                 const CATBoolean& bToAllRepNodesOfPdmNode) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::AddDebugInfoString");
  if (!bToAllRepNodesOfPdmNode) {
    m_DebugInfoStrings.Append(usDebugInfo);
    KDN_RETURN_OK;
  }
  // This node isn't appended to directly here: it gets the text only as a member of the list its
  // PDM node returns.
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "GetPdmNode");
  CATListValCATBaseUnknown_var RepNodes;
  hr = spIPdmNode->GetRepNodes(&RepNodes, NULL_var);
  KDN_CHECK_HR(hr, "spIPdmNode->GetRepNodes");
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    // FALSE makes each node store the text itself; TRUE would send it back to the PDM node and
    // recurse without end. A failure midway leaves the text on the nodes already reached.
    hr = spIRepNode->AddDebugInfoString(usDebugInfo, FALSE);
    KDN_CHECK_HR(hr, "spIRepNode->AddDebugInfoString");
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::AddPdmNodeKeyForDebug(const CATUnicodeString& usPdmNodeKey) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::AddPdmNodeKeyForDebug");
  // Replaces the previous key, where the other notes accumulate.
  m_usPdmNodeKeyForDebug = usPdmNodeKey;
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::PrintDebugInfo() {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::PrintDebugInfo");
  CATUnicodeString usKey;
  HRESULT hr = ReadOwnKey(&usKey);
  KDN_CHECK_HR(hr, "ReadOwnKey");
  KDN_TRACE_LINE("");
  KDN_TRACE_LINE("Debug Info for Rep Node:[", usKey, "]");

  CATBoolean bIsDefaultNode = FALSE;
  hr = IsRepDefaultNode(&bIsDefaultNode);
  KDN_CHECK_HR(hr, "IsRepDefaultNode");
  // A default node stops here, so its notes aren't printed and neither lookup runs.
  if (bIsDefaultNode) {
    KDN_TRACE_LINE("Is default rep node");
    KDN_RETURN_OK;
  }

  KDN_TRACE_LINE("Attributes:");
  // The loop indexes both lists by the names' count, from 1 to Size().
  KDN_CHECK_ASSERT(m_DebugAttrNames.Size() == m_DebugAttrValues.Size());
  for (int i = 1; i <= m_DebugAttrNames.Size(); i++)
    KDN_TRACE_LINE(i, ": ", "\t", m_DebugAttrNames[i], ":", m_DebugAttrValues[i]);
  KDN_TRACE_LINE("Debug Info Strings:");
  for (int i = 1; i <= m_DebugInfoStrings.Size(); i++) KDN_TRACE_LINE(i, ": ", m_DebugInfoStrings[i]);

  KDNIRepNode_var spIRepNodeFound;
  CATBoolean bRepNodeFound = FALSE;
  hr = GetRepNodeByKey(&spIRepNodeFound, &bRepNodeFound);
  KDN_CHECK_HR(hr, "GetRepNodeByKey");
  // A missing node is a printed result; only a failed lookup ends the print early.
  KDN_TRACE_LINE("Searching Rep Node in Rep Container: ", bRepNodeFound ? "found" : "NOT found");

  KDNIPdmNode_var spIPdmNodeFound;
  CATBoolean bPdmNodeFound = FALSE;
  hr = GetPdmNodeByKey(&spIPdmNodeFound, &bPdmNodeFound);
  KDN_CHECK_HR(hr, "GetPdmNodeByKey");
  KDN_TRACE_LINE("Searching PDM Node in PDM Container: ", bPdmNodeFound ? "found" : "NOT found");
  KDN_TRACE_LINE("");
  KDN_RETURN_OK;
}
