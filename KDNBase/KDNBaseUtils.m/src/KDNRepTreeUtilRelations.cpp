// Creating a relation between two objects shown in PDM windows: whether the
// schema allows one, and creating it so that the left object's window shows
// the new relation with the right object expanded as the user saw it.

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDialogAttributeList.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNMessageUtil.h"
#include "KDNNodeRelationInfo.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"

HRESULT KDNRepTreeUtil::CheckForCreateRelation(const KDNIRepNode_var& spIRepNodeOnLeftObject,
                                               const KDNIRepNode_var& spIRepNodeOnRightObject) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::CheckForCreateRelation");
  KDN_CHECK_VAR(spIRepNodeOnLeftObject);
  KDN_CHECK_VAR(spIRepNodeOnRightObject);
  KDNIPdmNode_var spIPdmNodeOnLeftObject;
  HRESULT hr = spIRepNodeOnLeftObject->GetPdmNode(&spIPdmNodeOnLeftObject, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnLeftObject->GetPdmNode");
  KDNIPdmNode_var spIPdmNodeOnRightObject;
  hr = spIRepNodeOnRightObject->GetPdmNode(&spIPdmNodeOnRightObject, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnRightObject->GetPdmNode");

  // Relations run between objects only.
  const KDNIPdmObjNode_var spIPdmObjNodeOnLeftObject(spIPdmNodeOnLeftObject);
  const KDNIPdmObjNode_var spIPdmObjNodeOnRightObject(spIPdmNodeOnRightObject);
  if (!spIPdmObjNodeOnLeftObject || !spIPdmObjNodeOnRightObject) {
    KDN_TRACE_LINE("KDNRepTreeUtil::CheckForCreateRelation -> both ends must be PDM objects");
    KDN_RETURN_ERROR(KDNMessageUtil::RelCreateObjectsNotValidError());
  }

  CATUnicodeString usLeftClass, usRightClass;
  hr = spIPdmNodeOnLeftObject->GetClassName(&usLeftClass);
  KDN_CHECK_HR(hr, "spIPdmNodeOnLeftObject->GetClassName");
  hr = spIPdmNodeOnRightObject->GetClassName(&usRightClass);
  KDN_CHECK_HR(hr, "spIPdmNodeOnRightObject->GetClassName");

  CATListValCATUnicodeString RelationNames, RelationDisplayNames;
  hr = KDNSchemaUtil::GetApplicableRelations(usLeftClass, usRightClass, &RelationNames, &RelationDisplayNames);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetApplicableRelations");
  KDN_TRACE_LINE("KDNRepTreeUtil::CheckForCreateRelation -> ", RelationNames.Size(), " relation class(es) from '",
                 usLeftClass, "' to '", usRightClass, "'");
  if (RelationNames.Size() == 0) KDN_RETURN_ERROR(KDNMessageUtil::NoApplicableRelationsError(usLeftClass, usRightClass));
  KDN_RETURN_OK;
}

HRESULT KDNRepTreeUtil::CreateRelationAndUpdateRep(const CATUnicodeString& usRelationClass,
                                                   const KDNIRepNode_var& spIRepNodeOnLeftObject,
                                                   const KDNIRepNode_var& spIRepNodeOnRightObject,
                                                   CATIProduct_var* /*pspIProduct*/,
                                                   const CATListValCATBaseUnknown_var& PdmRelNodesForInstances,
                                                   KDNDialogAttributeList& RelationAttributes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::CreateRelationAndUpdateRep");
  KDN_CHECK_VAR(spIRepNodeOnLeftObject);
  KDNIRepNodeCont_var spIRepNodeCont;
  HRESULT hr = spIRepNodeOnLeftObject->GetRepNodeContainer(&spIRepNodeCont);
  KDN_CHECK_HR(hr, "spIRepNodeOnLeftObject->GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);

  // On the server and in the session's PDM graph; nothing in any tree yet.
  hr = spIRepNodeCont->CreateRelation(usRelationClass, spIRepNodeOnLeftObject, spIRepNodeOnRightObject,
                                      PdmRelNodesForInstances, RelationAttributes);
  KDN_CHECK_HR(hr, "spIRepNodeCont->CreateRelation");

  // The update below takes stamped PDM nodes as children: the right object
  // and everything shown below it.
  KDNIRepNode_var spIRepNodeOnRightObjectWritable = spIRepNodeOnRightObject;
  KDN_CHECK_VAR(spIRepNodeOnRightObjectWritable);
  hr = SetCurrentActionIndexToPdmNode(&spIRepNodeOnRightObjectWritable, KDN_REP_CHILDREN_ALL);
  KDN_CHECK_HR(hr, "SetCurrentActionIndexToPdmNode");

  CATListValKDNNodeRelationInfo NodeRelationInfos;
  NodeRelationInfos.Append(KDNNodeRelationInfo(usRelationClass, usLEFT_TO_RIGHT));

  KDNIPdmNode_var spIPdmNodeOnLeftObject;
  hr = spIRepNodeOnLeftObject->GetPdmNode(&spIPdmNodeOnLeftObject, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnLeftObject->GetPdmNode");

  // Every rep node of the left object in this container gets the relation.
  CATListValCATBaseUnknown_var NewlyCreatedRelRepNodes, NewlyCreatedObjRepNodes;
  hr = spIRepNodeCont->UpdateRepTrees(spIPdmNodeOnLeftObject, &NodeRelationInfos, FALSE, &NewlyCreatedRelRepNodes,
                                      &NewlyCreatedObjRepNodes, TRUE);
  KDN_CHECK_HR(hr, "spIRepNodeCont->UpdateRepTrees");
  if (NewlyCreatedRelRepNodes.Size() != NewlyCreatedObjRepNodes.Size()) {
    KDN_TRACE_LINE("KDNRepTreeUtil::CreateRelationAndUpdateRep -> NewlyCreatedRelRepNodes.Size():",
                   NewlyCreatedRelRepNodes.Size(), ", NewlyCreatedObjRepNodes.Size():", NewlyCreatedObjRepNodes.Size());
    KDN_CHECK_ASSERT(NewlyCreatedRelRepNodes.Size() == NewlyCreatedObjRepNodes.Size());
  }

  // The new right objects look like the node the user started from.
  hr = CopyRepTreeInformationToAppropriateNodes(spIRepNodeOnRightObjectWritable, &NewlyCreatedObjRepNodes);
  KDN_CHECK_HR(hr, "CopyRepTreeInformationToAppropriateNodes");
  KDN_RETURN_OK;
}
