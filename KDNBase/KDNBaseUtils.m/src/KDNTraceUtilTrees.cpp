// Trace dumps of the tree nodes of PDM windows and of the windows.

#include "KDNTraceUtil.h"

#include <ostream>

#include "CATFrmWindow.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNINodeAttributes.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNTraceUtilInternal.h"

using KDNTraceUtilInternal::Write;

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

  if (!bWithPath) {
    KDN_TRACE_LINE("Rep Node:[", usDisplayString, "]");
    KDN_RETURN_OK;
  }

  CATUnicodeString usPath;
  KDNIRepNode_var spIRepNodeOnParent;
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
    Write(i, ". ");
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    HRESULT hr = PrintDisplayString(spIRepNode, bWithPath);
    KDN_CHECK_HR(hr, "PrintDisplayString");
  }
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintKdnRepTree(const KDNIRepNode_var& spIRepNodeOnRepTreeRoot, int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintKdnRepTree");
  KDN_CHECK_VAR(spIRepNodeOnRepTreeRoot);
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
  hr = PrintKdnRepNodeList(RepNodes, CATUnicodeString(), FALSE);
  KDN_CHECK_HR(hr, "PrintKdnRepNodeList");
  KDN_RETURN_OK;
}

HRESULT KDNTraceUtil::PrintRepPathFromRoot(const KDNIRepNode_var& spIRepNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintRepPathFromRoot");
  KDN_CHECK_VAR(spIRepNode);

  KDNIRepNode_var spIRepNodeOnRootParentObject;
  CATListValCATBaseUnknown_var Path;
  HRESULT hr = spIRepNode->GetRootParentObject(&spIRepNodeOnRootParentObject, &Path, TRUE);
  if (FAILED(hr) || Path.Size() == 1) {
    KDN_TRACE("'", GetNodeString(spIRepNode, 0, 1, 1, 1), "'");
    KDN_RETURN_OK;
  }
  if (Path.Size() == 0) KDN_RETURN_OK;

  KDN_TRACE("spIRepNode:", GetNodeString(spIRepNode, 0, 1, 1, 1));
  const int iCount = Path.Size();
  for (int i = 1; i <= iCount; i++) {
    KDNIRepNode_var spIRepNodeOnPathElement;
    {
      KDNIRepNode_var spIRepNode(Path[i]);  // the path element, as the checks name it
      KDN_CHECK_VAR(spIRepNode);
      spIRepNodeOnPathElement = spIRepNode;
    }
    CATListValKDNNodeRelationInfo NodeRelationInfos;
    hr = spIRepNodeOnPathElement->GetPdmRelationsToBeDisplayed(&NodeRelationInfos);
    KDN_CHECK_HR_TRACE(hr, "spIRepNode->GetPdmRelationsToBeDisplayed");
    CATUnicodeString usRelations;
    for (int j = 1; j <= NodeRelationInfos.Size(); j++)
      usRelations += "'" + NodeRelationInfos[j].GetRelationName() + "'/'" +
                     NodeRelationInfos[j].GetRelationDirection() + "' ";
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
  if (!spIKdnFrmWindow) {
    KDN_TRACE_LINE("No KDNIKdnFrmWindow interface.");
    KDN_RETURN_OK;
  }
  CATUnicodeString usWindowTitle;
  HRESULT hr = spIKdnFrmWindow->GetWindowTitle(&usWindowTitle);
  KDN_CHECK_HR(hr, "spIKdnFrmWindow->GetWindowTitle");
  if (KDNDebugUtil::IsTraceOn()) {
    Write("KDN Window Title:[", usWindowTitle, "], KDN Window Type:[", "KDN_WINDOW", "]");
    KDNDebugUtil::Stream() << std::endl << '\n';
  }
  KDN_RETURN_OK;
}
