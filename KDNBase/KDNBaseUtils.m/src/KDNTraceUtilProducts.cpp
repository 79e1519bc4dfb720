// Trace dumps of the CATIA product structure: products, their documents,
// links and instances.

#include "KDNTraceUtil.h"

#include "CATDocument.h"
#include "CATIProduct.h"
#include "CATISpecObject.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNPartInstanceInfo.h"
#include "CATListValKDNPsnNodeForUpdate.h"
#include "CATListValKDNTrafoMatrix.h"
#include "CATPathElement.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtilInternal.h"

using KDNTraceUtilInternal::TraceLevelIsOneOrThree;
using KDNTraceUtilInternal::Write;

// ---------------------------------------------------------------------------
// CATIA product structure
// ---------------------------------------------------------------------------

HRESULT KDNTraceUtil::PrintPsnAttributes(const CATIProduct_var& spIProductOnPsnNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPsnAttributes");
  // The trace level is tested before the handle. At other levels even a null product therefore
  // gives success, and the check below applies only when something is to be written.
  if (!TraceLevelIsOneOrThree()) KDN_RETURN_OK;
  KDN_CHECK_VAR(spIProductOnPsnNode);

  const CATUnicodeString usPartNumber = spIProductOnPsnNode->GetPartNumber();
  CATUnicodeString usInstanceName;
  // A missing instance name does not stop the dump. The failure is noted, and the name is reset so
  // that nothing left behind by the failed call gets into the line below.
  if (FAILED(spIProductOnPsnNode->GetPrdInstanceName(usInstanceName))) {
    KDN_TRACE_LINE("KDNTraceUtil::PrintPsnAttributes -> spIProductOnPsnNode->GetPrdInstanceName !");
    usInstanceName = "";
  }

  // IsReference answers through its return code: a failure code means that the product is an
  // instance, not that the call went wrong. The result must therefore not go through the usual
  // error check.
  if (FAILED(spIProductOnPsnNode->IsReference())) {
    KDNIPsnNode_var spIPsnNode(spIProductOnPsnNode);
    KDN_CHECK_VAR(spIPsnNode);
    CATIProduct_var spIProductOnFather;
    CATUnicodeString usParentPartNumber;
    // The order matters: the father is looked at only if the call succeeded. A failed call and a
    // null father both lead to the substitute text, since a product at the top has no parent and
    // is not an error.
    if (FAILED(spIPsnNode->GetFatherProduct(&spIProductOnFather, FALSE, FALSE)) || !spIProductOnFather)
      usParentPartNumber = "'no parent PSN node'";
    else
      usParentPartNumber = spIProductOnFather->GetPartNumber();
    KDN_TRACE_LINE("Instance: PartNumber:", usPartNumber, "(InstanceName:", usInstanceName,
                   "), parent PartNumber:", usParentPartNumber);
  } else {
    KDN_TRACE_LINE("Reference: PartNumber:", usPartNumber, "(InstanceName:", usInstanceName, ")");
  }
  KDN_RETURN_OK;
}

// Writes the attributes, component name and documents of a node and, if it is an instance, the
// same for its reference. The reference is printed with the two helper methods and not by calling
// this method again, so the dump goes just one step further.
HRESULT KDNTraceUtil::PrintPsnNodeInformation(const CATIProduct_var& spIProductOnPsnNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPsnNodeInformation");
  if (!TraceLevelIsOneOrThree()) KDN_RETURN_OK;
  // A null node is a printable result here. PrintPsnAttributes would treat it as an error, so the
  // case has to be settled before that call.
  if (!spIProductOnPsnNode) {
    KDN_TRACE_LINE("NULL_var");
    KDN_RETURN_OK;
  }

  HRESULT hr = PrintPsnAttributes(spIProductOnPsnNode);
  // Problems with the node itself are only noted in the trace, here and in the two steps that
  // follow, so one missing detail does not hide the rest. The steps for the reference further down
  // use the strict check instead.
  if (FAILED(hr)) KDN_TRACE_LINE("KDNTraceUtil::PrintPsnNodeInformation -> PrintPsnAttributes !");

  CATUnicodeString usComponentName;
  hr = KDNInfoUtil::GetComponentName(spIProductOnPsnNode, &usComponentName);
  if (FAILED(hr)) {
    KDN_TRACE_LINE("KDNTraceUtil::PrintPsnNodeInformation -> KDNInfoUtil::GetComponentName !");
    usComponentName = "";
  }
  KDN_TRACE_LINE("component name:[", usComponentName, "]");

  hr = PrintPsnDocumentInformation(spIProductOnPsnNode);
  if (FAILED(hr)) KDN_TRACE_LINE("KDNTraceUtil::PrintPsnNodeInformation -> PrintPsnDocumentInformation !");

  if (FAILED(spIProductOnPsnNode->IsReference())) {
    KDN_TRACE_LINE("-> instance");
    KDN_TRACE_LINE("its reference:");
    CATIProduct_var spIProductOnReference = spIProductOnPsnNode->GetReferenceProduct();
    // An instance whose reference cannot be obtained is reported as such and the method still
    // succeeds.
    if (!spIProductOnReference) {
      KDN_TRACE_LINE("reference not found");
    } else {
      hr = PrintPsnAttributes(spIProductOnReference);
      KDN_CHECK_HR(hr, "PrintPsnAttributes");
      CATUnicodeString usReferenceComponentName;
      hr = KDNInfoUtil::GetComponentName(spIProductOnReference, &usReferenceComponentName);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
      KDN_TRACE_LINE("component name: ", usReferenceComponentName);
      hr = PrintPsnDocumentInformation(spIProductOnReference);
      KDN_CHECK_HR(hr, "PrintPsnDocumentInformation");
    }
  } else {
    KDN_TRACE_LINE("-> reference");
  }
  KDN_TRACE_LINE("");
  KDN_RETURN_OK;
}

// Writes component name and storage name for up to two documents. The document of the node itself
// must exist, while the shape rep document is optional.
HRESULT KDNTraceUtil::PrintPsnDocumentInformation(const CATIProduct_var& spIProductOnPsnNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPsnDocumentInformation");
  CATDocument* pDocument = NULL;
  HRESULT hr = KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProductOnPsnNode, &pDocument, FALSE, FALSE);
  KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
  KDN_CHECK_ASSERT(pDocument != NULL);

  CATUnicodeString usComponentName;
  hr = KDNInfoUtil::GetComponentName(pDocument, &usComponentName);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
  KDN_TRACE_LINE("component name of PSN node document:", usComponentName);
  KDN_TRACE_LINE("storage name of PSN node document:", pDocument->StorageName());

  CATDocument* pShapeRepDocument = NULL;
  hr = KDNPsnTreeUtil::GetShapeRepDocumentPtrFromPsnNode(spIProductOnPsnNode, &pShapeRepDocument, FALSE);
  // A failed lookup and a successful one without a document are treated alike as having no shape
  // rep. The failure code is dropped and the method still returns success, so both conditions are
  // needed before the pointer is used.
  if (SUCCEEDED(hr) && pShapeRepDocument != NULL) {
    CATUnicodeString usShapeRepComponentName;
    hr = KDNInfoUtil::GetComponentName(pShapeRepDocument, &usShapeRepComponentName);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
    KDN_TRACE_LINE("component name of shape rep document:", usShapeRepComponentName);
    KDN_TRACE_LINE("storage name of shape rep document:", pShapeRepDocument->StorageName());
  } else {
    KDN_TRACE_LINE("no shape rep document");
  }
  KDN_RETURN_OK;
}

// An instance and its reference can each have a link of their own, so for an instance both are
// written, the instance first. A product that is itself a reference has only the one.
HRESULT KDNTraceUtil::PrintLinkToKdnInformation(const CATIProduct_var& spIProductOnPsnNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintLinkToKdnInformation");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_TRACE_LINE("links to KDN:");

  HRESULT hr = S_OK;
  if (FAILED(spIProductOnPsnNode->IsReference())) {
    KDN_TRACE_LINE("instance:");
    hr = PrintLinkedKdnNodes(spIProductOnPsnNode);
    KDN_CHECK_HR(hr, "PrintLinkedKdnNodes");
    CATIProduct_var spIProductOnReference = spIProductOnPsnNode->GetReferenceProduct();
    // A missing reference is passed over silently, and the output then ends with the links of the
    // instance.
    if (!!spIProductOnReference) {
      KDN_TRACE_LINE("reference:");
      hr = PrintLinkedKdnNodes(spIProductOnReference);
      KDN_CHECK_HR(hr, "PrintLinkedKdnNodes");
    }
  } else {
    KDN_TRACE_LINE("reference:");
    hr = PrintLinkedKdnNodes(spIProductOnPsnNode);
    KDN_CHECK_HR(hr, "PrintLinkedKdnNodes");
  }
  KDN_TRACE_LINE("");
  KDN_RETURN_OK;
}

// Writes the attributes of the PDM node that the product is linked to. A product without the link
// interface is an error, but a link that is not set is a normal state and is merely reported.
HRESULT KDNTraceUtil::PrintLinkedKdnNodes(const CATIProduct_var& spIProductOnPsnNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintLinkedKdnNodes");
  KDNILinkToKdn_var spILinkToKdn(spIProductOnPsnNode);
  KDN_CHECK_VAR(spILinkToKdn);

  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spILinkToKdn->ProdStrucPdmNodeExists(&bExists, &spIPdmNode, NULL);
  KDN_CHECK_HR(hr, "spILinkToKdn->ProdStrucPdmNodeExists");

  // The flag decides, not the handle: the node is used only when the call has reported that it
  // exists.
  if (bExists) {
    KDN_TRACE_LINE("KDN prod struc node:");
    KDN_TRACE_LINE("pdm node:");
    hr = PrintKdnAttributes(spIPdmNode, 0);
    KDN_CHECK_HR(hr, "PrintKdnAttributes");
  } else {
    KDN_TRACE_LINE("link to KDN is not set");
  }
  KDN_RETURN_OK;
}

// Writes one line for each element of the path, each indented one tab further than the one before.
// The component name is required; the other names depend on which interfaces the element offers.
HRESULT KDNTraceUtil::PrintPathElement(CATPathElement* pPathElement)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPathElement");
  KDN_CHECK_ASSERT(pPathElement != NULL);

  // Path elements count from 0, unlike the CATIA lists, so the index serves directly as the depth
  // and the first element stands at the margin.
  for (int i = 0; i < pPathElement->GetSize(); i++) {
    PrintTabs(i);
    CATBaseUnknown_var spBaseUnknownOnPathElement((*pPathElement)[i]);
    KDN_CHECK_VAR(spBaseUnknownOnPathElement);

    CATUnicodeString usComponentName;
    HRESULT hr = KDNInfoUtil::GetComponentName(spBaseUnknownOnPathElement, &usComponentName);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
    Write("ComponentName:", usComponentName);

    CATISpecObject_var spISpecObjectOnPathElement(spBaseUnknownOnPathElement);
    // The double negation turns the handle into a plain condition through its operator!. An
    // element without this interface just lacks the two names, and the line stays open for the
    // product data that may follow.
    if (!!spISpecObjectOnPathElement)
      Write(" SpecObjectName:", spISpecObjectOnPathElement->GetName(), " SpecObjectDisplayName:",
            spISpecObjectOnPathElement->GetDisplayName());

    CATIProduct_var spIProductOnPathElement(spBaseUnknownOnPathElement);
    if (!!spIProductOnPathElement) {
      CATUnicodeString usInstanceName;
      hr = spIProductOnPathElement->GetPrdInstanceName(usInstanceName);
      KDN_CHECK_HR(hr, "spIProductOnPathElement->GetPrdInstanceName");
      Write(" PartNumber:", spIProductOnPathElement->GetPartNumber(), " InstanceName:", usInstanceName);
    }
    Write("\n");
  }
  KDN_RETURN_OK;
}

// Writes the entries as a staircase in which each line is indented one blank more than the line
// above.
HRESULT KDNTraceUtil::PrintPartInstanceInfoList(const CATListValKDNPartInstanceInfo& PartInstanceInfos)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPartInstanceInfoList");
  KDN_TRACE_LINE("Part Instance Info List:");
  CATUnicodeString usIndentation;
  for (int i = 1; i <= PartInstanceInfos.Size(); i++) {
    CATUnicodeString usPartNumber, usInstanceName;
    PartInstanceInfos[i].GetInstanceInfo(&usPartNumber, &usInstanceName);
    KDN_TRACE_LINE(usIndentation, "[", usPartNumber, "]/[", usInstanceName, "]");
    // Extended after the line is written, so the first entry has no indentation, the second has
    // one blank and the third has two.
    usIndentation += " ";
  }
  KDN_RETURN_OK;
}

void KDNTraceUtil::PrintPsnNodeForUpdateList(const CATListValKDNPsnNodeForUpdate& PsnNodes,
                                             const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintPsnNodeForUpdateList");
  if (!usCaption.IsNull()) KDN_TRACE_LINE(usCaption);
  const CATBoolean bDetailed = TRUE;
  for (int i = 1; i <= PsnNodes.Size(); i++) KDN_TRACE_LINE(PsnNodes[i].ToString(bDetailed));
  // The blank line is written for an empty list as well, so the block always has a visible end.
  KDN_TRACE_LINE("");
}

// Writes a numbered heading for each matrix and lets the matrix print its own content below it.
// PrintMultiQuantityRelationInfo uses this method for the matrices of a relation. An empty list
// leaves only the general heading and counts as success.
HRESULT KDNTraceUtil::PrintMatrixList(const CATListValKDNTrafoMatrix& TrafoMatrices)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintMatrixList");
  KDN_TRACE_LINE("Matrix List:");
  for (int i = 1; i <= TrafoMatrices.Size(); i++) {
    KDN_TRACE_LINE("Matrix [", i, "]:");
    HRESULT hr = TrafoMatrices[i].Print();
    KDN_CHECK_HR(hr, "KDNTrafoMatrix::Print");
  }
  KDN_RETURN_OK;
}
