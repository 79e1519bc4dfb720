// The additional children of a sub-part synchronisation.

#include "KDNAdditionalChildren.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

// Keeps the additional children of a synchronisation as six parallel lists, in which the entries
// at one index together describe one child. AppendAdditionalChild adds one entry to each list
// after its checks, so a refused child does not leave the lists out of step; GetAdditionalChild
// reads one index back from all six. The transformation and the CATIA properties are held as
// pointers and handed back as the same pointers, so what they point to has to live until the last
// read.
HRESULT KDNAdditionalChildren::AppendAdditionalChild(const KDNIPdmNode_var& AdditionalChildrenKdnPdmNode,
                                                     CATMathTransformation* pAdditionalChildrenMathTransformation,
                                                     CATUnicodeString usAdditionalChildrenRelationType,
                                                     CATUnicodeString usAdditionalChildrenInstanceName,
                                                     const KDNPartToPartRelInstanceInfo& RelInstanceInfo,
                                                     KDNCatiaProperties* pCatiaProperties) {
  KDN_DEBUG_SCOPE("KDNAdditionalChildren::AppendAdditionalChild");
  KDN_CHECK_VAR(AdditionalChildrenKdnPdmNode);
  KDN_CHECK_ASSERT(usAdditionalChildrenRelationType != NULL);
  KDN_CHECK_ASSERT(usAdditionalChildrenInstanceName != NULL);
  KDN_CHECK_ASSERT(pCatiaProperties != NULL);
  m_Nodes.Append(CATBaseUnknown_var(AdditionalChildrenKdnPdmNode));
  m_Trafos.Append(pAdditionalChildrenMathTransformation);
  m_RelationTypes.Append(usAdditionalChildrenRelationType);
  m_InstanceNames.Append(usAdditionalChildrenInstanceName);
  m_RelInstanceInfos.Append(RelInstanceInfo);
  m_CatiaProperties.Append(static_cast<void*>(pCatiaProperties));
  KDN_RETURN_OK;
}

HRESULT KDNAdditionalChildren::GetAdditionalChild(int index, KDNIPdmNode_var& spIPdmNode,
                                                  CATMathTransformation*& pAdditionalChildrenMathTransformation,
                                                  CATUnicodeString* pusAdditionalChildrenRelationType,
                                                  CATUnicodeString* pusAdditionalChildrenInstanceName,
                                                  KDNPartToPartRelInstanceInfo& RelInstanceInfo,
                                                  KDNCatiaProperties*& pCatiaProperties) const {
  KDN_DEBUG_SCOPE("KDNAdditionalChildren::GetAdditionalChild");
  // Positions count from 1: with two children, 1 and 2 are answered, while 0 and 3 fail here
  // before an output is touched.
  if (index < 1 || index > Size()) KDN_RETURN_FAIL;
  KDN_CHECK_ASSERT(pusAdditionalChildrenRelationType != NULL);
  KDN_CHECK_ASSERT(pusAdditionalChildrenInstanceName != NULL);
  spIPdmNode = m_Nodes[index];
  // May be null: AppendAdditionalChild stores the transformation without a check, whereas it does
  // check the properties pointer.
  pAdditionalChildrenMathTransformation = m_Trafos[index];
  *pusAdditionalChildrenRelationType = m_RelationTypes[index];
  *pusAdditionalChildrenInstanceName = m_InstanceNames[index];
  RelInstanceInfo = m_RelInstanceInfos[index];
  pCatiaProperties = static_cast<KDNCatiaProperties*>(m_CatiaProperties[index]);
  KDN_RETURN_OK;
}
