// Reading rep trees for texts and names: the display strings of rep nodes,
// the CATIA part number and file name a rep node stands for, and the PDM
// object nodes at the ends of shown relations.

#include "CATListValCATBaseUnknown_var.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNRepTreeUtil.h"

// Reads texts for rep nodes and finds the PDM objects that relation rep nodes connect. Display
// strings come from the rep node itself, while part number, file name and related objects come
// from the PDM node behind it. For a part, the name lookup relies on the main-file search of the
// same class, which also writes marks on the PDM nodes, so it is more than a plain read. Nodes of
// the wrong kind fail the call and are not skipped.
HRESULT KDNRepTreeUtil::GetDisplayStrings(const CATListValCATBaseUnknown_var& RepNodes,
                                          CATListValCATUnicodeString* pDisplayStrings) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetDisplayStrings");
  KDN_CHECK_ASSERT(pDisplayStrings != NULL);
  pDisplayStrings->RemoveAll();
  for (int i = 1; i <= RepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATUnicodeString usDisplayString;
    const HRESULT hr = spIRepNode->GetDisplayString(&usDisplayString, FALSE);
    KDN_CHECK_HR(hr, "spIRepNode->GetDisplayString");
    // String i belongs to rep node i. The pass adds exactly one string per node and ends at the
    // first failure, so a successful call returns lists of equal length.
    pDisplayStrings->Append(usDisplayString);
  }
  KDN_RETURN_OK;
}

// A part answers with its own part number and the name of its main CATIA file, a file node with
// its part number and its own name. A part without a main file is a success with an empty file
// name.
HRESULT KDNRepTreeUtil::GetPartNumberAndFileName(const KDNIRepNode_var& spIRepNode, CATUnicodeString* pusPartNumber,
                                                 CATUnicodeString* pusFileName) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetPartNumberAndFileName");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pusPartNumber != NULL);
  KDN_CHECK_ASSERT(pusFileName != NULL);
  *pusFileName = "";

  // A relation rep node answers for the object rep node below it.
  CATBoolean bRepresentsPdmObjNode = FALSE;
  HRESULT hr = spIRepNode->RepresentsPdmObjNode(&bRepresentsPdmObjNode);
  KDN_CHECK_HR(hr, "spIRepNode->RepresentsPdmObjNode");
  KDNIRepNode_var spIRepNodeOnChildObjNode = spIRepNode;
  if (!bRepresentsPdmObjNode) {
    CATListValCATBaseUnknown_var ListOfChildRepNodes;
    hr = spIRepNode->GetDirectChildren(&ListOfChildRepNodes, FALSE);
    KDN_CHECK_HR(hr, "spIRepNode->GetDirectChildren");
    // A relation rep node shows exactly one object below it. With none or several it would be
    // unclear whose number and name are meant, so the call fails.
    KDN_CHECK_ASSERT(ListOfChildRepNodes.Size() == 1);
    spIRepNodeOnChildObjNode = ListOfChildRepNodes[1];
    KDN_CHECK_VAR(spIRepNodeOnChildObjNode);
  }

  KDNIPdmNode_var spIPdmNode;
  hr = spIRepNodeOnChildObjNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnChildObjNode->GetPdmNode");
  // A node that is no PDM object is neither a part nor a CATIA file below.
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  CATBoolean bIsPartNode = FALSE;
  // For a part, the number is written straight to the caller's string here. For a file node that
  // string is overwritten at the end with the file's own number.
  hr = KDNPdmGraphUtil::IsPartNode(spIPdmObjNode, &bIsPartNode, pusPartNumber);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsPartNode");

  CATBoolean bIsCatiaFileNode = FALSE;
  CATUnicodeString usFileName;
  if (bIsPartNode) {
    unsigned char bMainExists = FALSE;
    KDNIRepNode_var spIRepNodeOnMainFileNode;
    hr = RelatedMainCatiaFileNodeExists(spIRepNodeOnChildObjNode, &bMainExists, &spIRepNodeOnMainFileNode, NULL, NULL);
    KDN_CHECK_HR(hr, "RelatedMainCatiaFileNodeExists");
    // This exit also covers a part with several main files: the search reports FALSE for those
    // too, unless the session setting turns that case into an error. The part number is already
    // set and the file name stays empty.
    if (!bMainExists) KDN_RETURN_OK;
    KDN_CHECK_VAR(spIRepNodeOnMainFileNode);
    KDNIPdmNode_var spIPdmNodeOnMainFile;
    hr = spIRepNodeOnMainFileNode->GetPdmNode(&spIPdmNodeOnMainFile, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnMainFileNode->GetPdmNode");
    hr = KDNPdmGraphUtil::IsCatiaFileNode(KDNIPdmObjNode_var(spIPdmNodeOnMainFile), &bIsCatiaFileNode, &usFileName);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
    // The main-file search has promised a CATIA file, so a different answer here is an
    // inconsistency and fails the call.
    KDN_CHECK_ASSERT(bIsCatiaFileNode);
    *pusFileName = usFileName;
    KDN_RETURN_OK;
  }

  hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode, &usFileName);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
  // At this point the node is no part, so it has to be a CATIA file. Any other object, and a node
  // that is no PDM object at all, ends here as an error.
  KDN_CHECK_ASSERT(bIsCatiaFileNode);
  // The file's own part number; no fall-back to the file name.
  CATUnicodeString usPartNumber;
  // The number is read into a local string, and both outputs are written only after this last call
  // that can fail.
  hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPartNumber, FALSE, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  *pusPartNumber = usPartNumber;
  *pusFileName = usFileName;
  KDN_RETURN_OK;
}

// Turns the shown relations into PDM relation nodes and leaves finding their ends to
// KDNPdmGraphUtil. The result holds PDM object nodes and not rep nodes.
HRESULT KDNRepTreeUtil::GetRelatedPdmObjNodes(const CATListValCATBaseUnknown_var& RelRepNodes,
                                              CATListValCATBaseUnknown_var* pRelatedPdmObjNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetRelatedPdmObjNodes");
  KDN_CHECK_ASSERT(pRelatedPdmObjNodes != NULL);
  CATListValCATBaseUnknown_var PdmRelNodes;
  for (int i = 1; i <= RelRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnRel(RelRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnRel);
    KDNIPdmNode_var spIPdmNode;
    const HRESULT hr = spIRepNodeOnRel->GetPdmNode(&spIPdmNode, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnRel->GetPdmNode");
    // Converting the handle yields null when the PDM node is not a relation, so the check below
    // rejects an object rep node in the input.
    const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
    KDN_CHECK_VAR(spIPdmRelNode);
    PdmRelNodes.Append(spIPdmRelNode);
  }
  // The lookup runs once for the whole list and only after every entry has proved to be a
  // relation, so a bad entry fails the call before the result list is touched.
  const HRESULT hr = KDNPdmGraphUtil::GetRelatedPdmObjNodes(PdmRelNodes, pRelatedPdmObjNodes);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::GetRelatedPdmObjNodes");
  KDN_RETURN_OK;
}
