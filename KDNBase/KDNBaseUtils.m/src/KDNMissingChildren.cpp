// The children of a product that its PDM structure has and CATIA lacks.

#include "KDNMissingChildren.h"

#include "KDNCatiaProperties.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

// Collects missing children in parallel lists, one entry per distinct key, and hands them out
// singly or list by list. Index i means the same child in every list, counting from 1, and a map
// from key to index finds an existing entry. A key seen for the first time adds an entry; a
// repeated key adds none, but extends the instance names and matrix indices in the CATIA
// properties stored with the first. Entries are therefore only ever appended, and the getters read
// them without changing anything.
HRESULT KDNMissingChildren::AppendMissingChild(CATUnicodeString usMissingChildClass, CATUnicodeString usMissingChildKey,
                                               CATUnicodeString usMissingChildLeftRelationClass,
                                               CATUnicodeString usMissingChildLeftRelationship,
                                               CATUnicodeString usMissingChildRelationType,
                                               CATUnicodeString usMissingChildInstanceName,
                                               CATUnicodeString usMissingChildRelationKey,
                                               KDNCatiaProperties* pCatiaProperties)
{
  KDN_DEBUG_SCOPE("KDNMissingChildren::AppendMissingChild");
  KDN_CHECK_ASSERT(usMissingChildClass != NULL);
  KDN_CHECK_ASSERT(usMissingChildKey != NULL);
  KDN_CHECK_ASSERT(usMissingChildLeftRelationClass != NULL);
  KDN_CHECK_ASSERT(usMissingChildLeftRelationship != NULL);
  KDN_CHECK_ASSERT(usMissingChildRelationType != NULL);
  KDN_CHECK_ASSERT(usMissingChildInstanceName != NULL);
  KDN_CHECK_ASSERT(pCatiaProperties != NULL);

  // The key alone decides whether a child is known. On a repeat, the class, relation and instance
  // name arguments are not compared with the stored ones and are not kept.
  const auto itKey = m_KeyPositions.find(usMissingChildKey);
  if (itKey == m_KeyPositions.end()) {
    // The position is taken before the appends, while Size() is still the old count. With two
    // entries stored, the third key gets 3, which is the index its values receive below. A new
    // list must be appended to in this block too, or the indices drift apart.
    m_KeyPositions.emplace(usMissingChildKey, Size() + 1);
    m_MissingChildrenClasses.Append(usMissingChildClass);
    m_MissingChildrenKeys.Append(usMissingChildKey);
    m_MissingChildrenLeftRelationClasses.Append(usMissingChildLeftRelationClass);
    m_MissingChildrenLeftRelationships.Append(usMissingChildLeftRelationship);
    m_MissingChildrenRelationTypes.Append(usMissingChildRelationType);
    m_MissingChildrenInstanceNames.Append(usMissingChildInstanceName);
    m_MissingChildrenRelationKeys.Append(usMissingChildRelationKey);
    // The pointer itself is stored, not a copy, so the object must live as long as this entry is
    // used. Later repeats of the key write into this same object, which its supplier will see.
    m_MissingChildrenCatiaProperties.Append(pCatiaProperties);
    KDN_RETURN_OK;
  }

  // The same child once more (another instance): its CATIA data joins the
  // stored entry's.
  const int iPosition = itKey->second;
  // The properties passed with a repeat are only read; the list keeps pointing to the first
  // object.
  KDNCatiaProperties* pCatiaPropertiesOld = m_MissingChildrenCatiaProperties[iPosition];
  KDN_CHECK_ASSERT(pCatiaPropertiesOld != NULL);

  CATUnicodeString usInstanceNames;
  HRESULT hr = pCatiaProperties->GetCatiaInstanceNames(&usInstanceNames);
  KDN_CHECK_HR(hr, "pCatiaProperties->GetCatiaInstanceNames");
  CATUnicodeString usInstanceNamesOld;
  hr = pCatiaPropertiesOld->GetCatiaInstanceNames(&usInstanceNamesOld);
  KDN_CHECK_HR(hr, "pCatiaPropertiesOld->GetCatiaInstanceNames");
  // The older text comes first, with one blank between: "Bolt.1" stored and "Bolt.2" passed give
  // "Bolt.1 Bolt.2". A third instance is added behind these.
  pCatiaPropertiesOld->SetCatiaInstanceNames(usInstanceNamesOld + " " + usInstanceNames);

  CATUnicodeString usMatrixIndices;
  hr = pCatiaProperties->GetCatiaMatrixIndices(&usMatrixIndices);
  KDN_CHECK_HR(hr, "pCatiaProperties->GetCatiaMatrixIndices");
  CATUnicodeString usMatrixIndicesOld;
  hr = pCatiaPropertiesOld->GetCatiaMatrixIndices(&usMatrixIndicesOld);
  KDN_CHECK_HR(hr, "pCatiaPropertiesOld->GetCatiaMatrixIndices");
  // Joined in the same order as the names, so that both texts list the instances alike: "1" and
  // "2" give "1 2" beside "Bolt.1 Bolt.2".
  pCatiaPropertiesOld->SetCatiaMatrixIndices(usMatrixIndicesOld + " " + usMatrixIndices);
  KDN_RETURN_OK;
}

// Reads one entry across all the lists. Valid indices run from 1 to Size(); for others the call
// fails before any output is written, so the caller's variables keep their old values.
HRESULT KDNMissingChildren::GetMissingChild(int index, CATUnicodeString* pusMissingChildClass,
                                            CATUnicodeString* pusMissingChildKey,
                                            CATUnicodeString* pusMissingChildLeftRelationClass,
                                            CATUnicodeString* pusMissingChildLeftRelationship,
                                            CATUnicodeString* pusMissingChildRelationType,
                                            CATUnicodeString* pusMissingChildInstanceName,
                                            CATUnicodeString* pusMissingChildRelationKey,
                                            KDNCatiaProperties*& pCatiaProperties) const
{
  KDN_DEBUG_SCOPE("KDNMissingChildren::GetMissingChild");
  KDN_CHECK_ASSERT(pusMissingChildClass != NULL);
  KDN_CHECK_ASSERT(pusMissingChildKey != NULL);
  KDN_CHECK_ASSERT(pusMissingChildLeftRelationClass != NULL);
  KDN_CHECK_ASSERT(pusMissingChildLeftRelationship != NULL);
  KDN_CHECK_ASSERT(pusMissingChildRelationType != NULL);
  KDN_CHECK_ASSERT(pusMissingChildInstanceName != NULL);
  KDN_CHECK_ASSERT(pusMissingChildRelationKey != NULL);
  // Outside the entries, on either side: not found.
  if (index < 1 || index > Size()) KDN_RETURN_FAIL;

  *pusMissingChildClass = m_MissingChildrenClasses[index];
  *pusMissingChildKey = m_MissingChildrenKeys[index];
  *pusMissingChildLeftRelationClass = m_MissingChildrenLeftRelationClasses[index];
  *pusMissingChildLeftRelationship = m_MissingChildrenLeftRelationships[index];
  *pusMissingChildRelationType = m_MissingChildrenRelationTypes[index];
  *pusMissingChildInstanceName = m_MissingChildrenInstanceNames[index];
  *pusMissingChildRelationKey = m_MissingChildrenRelationKeys[index];
  // The caller receives the stored pointer, so changes made through it alter the entry itself, and
  // a later repeat of the key shows up in it.
  pCatiaProperties = m_MissingChildrenCatiaProperties[index];
  KDN_RETURN_OK;
}

namespace {

// Replaces the target's content; without the clearing, a list used for a second call would hold
// the old entries as well. The two lists must be different objects, because the target is emptied
// before the source is read.
void CopyList(const CATListValCATUnicodeString& iFrom, CATListValCATUnicodeString& oTo)
{
  oTo.RemoveAll();
  oTo.Append(iFrom);
}

}  // namespace

// Like the list getters below, this fills the caller's own list, which does not follow later
// appends. The same class can occur several times, since only keys are distinct.
HRESULT KDNMissingChildren::GetMissingChildrenClassList(CATListValCATUnicodeString* pMissingChildrenClasses) const
{
  KDN_DEBUG_SCOPE("KDNMissingChildren::GetMissingChildrenClassList");
  KDN_CHECK_ASSERT(pMissingChildrenClasses != NULL);
  CopyList(m_MissingChildrenClasses, *pMissingChildrenClasses);
  KDN_RETURN_OK;
}

// No key occurs twice here, because a repeated one never reaches the appends. An element's index
// is the one GetMissingChild takes for that child.
HRESULT KDNMissingChildren::GetMissingChildrenKeyList(CATListValCATUnicodeString* pMissingChildrenKeys) const
{
  KDN_DEBUG_SCOPE("KDNMissingChildren::GetMissingChildrenKeyList");
  KDN_CHECK_ASSERT(pMissingChildrenKeys != NULL);
  CopyList(m_MissingChildrenKeys, *pMissingChildrenKeys);
  KDN_RETURN_OK;
}

// Holds the value given when each key was first added; a repeat with another relation class leaves
// it as it is.
HRESULT KDNMissingChildren::GetMissingChildrenLeftRelationClassList(
    CATListValCATUnicodeString* pMissingChildrenLeftRelationClasses) const
{
  KDN_DEBUG_SCOPE("KDNMissingChildren::GetMissingChildrenLeftRelationClassList");
  KDN_CHECK_ASSERT(pMissingChildrenLeftRelationClasses != NULL);
  CopyList(m_MissingChildrenLeftRelationClasses, *pMissingChildrenLeftRelationClasses);
  KDN_RETURN_OK;
}

// Must be read together with the relation class list, index by index, to get both values of one
// child.
HRESULT KDNMissingChildren::GetMissingChildrenLeftRelationshipList(
    CATListValCATUnicodeString* pMissingChildrenLeftRelationships) const
{
  KDN_DEBUG_SCOPE("KDNMissingChildren::GetMissingChildrenLeftRelationshipList");
  KDN_CHECK_ASSERT(pMissingChildrenLeftRelationships != NULL);
  CopyList(m_MissingChildrenLeftRelationships, *pMissingChildrenLeftRelationships);
  KDN_RETURN_OK;
}

HRESULT KDNMissingChildren::GetMissingChildrenRelationTypeList(
    CATListValCATUnicodeString* pMissingChildrenRelationTypes) const
{
  KDN_DEBUG_SCOPE("KDNMissingChildren::GetMissingChildrenRelationTypeList");
  KDN_CHECK_ASSERT(pMissingChildrenRelationTypes != NULL);
  CopyList(m_MissingChildrenRelationTypes, *pMissingChildrenRelationTypes);
  KDN_RETURN_OK;
}

// Gives one name per key, the one passed first. The names from the CATIA properties, including
// those joined on repeats, are reached through the pointer from GetMissingChild.
HRESULT KDNMissingChildren::GetMissingChildrenInstanceNameList(
    CATListValCATUnicodeString* pMissingChildrenInstanceNames) const
{
  KDN_DEBUG_SCOPE("KDNMissingChildren::GetMissingChildrenInstanceNameList");
  KDN_CHECK_ASSERT(pMissingChildrenInstanceNames != NULL);
  CopyList(m_MissingChildrenInstanceNames, *pMissingChildrenInstanceNames);
  KDN_RETURN_OK;
}

// AppendMissingChild does not assert the relation key as it does its other arguments, so the
// entries here are whatever was passed.
HRESULT KDNMissingChildren::GetMissingChildrenRelationKeyList(
    CATListValCATUnicodeString* pMissingChildrenRelationKeys) const
{
  KDN_DEBUG_SCOPE("KDNMissingChildren::GetMissingChildrenRelationKeyList");
  KDN_CHECK_ASSERT(pMissingChildrenRelationKeys != NULL);
  CopyList(m_MissingChildrenRelationKeys, *pMissingChildrenRelationKeys);
  KDN_RETURN_OK;
}
