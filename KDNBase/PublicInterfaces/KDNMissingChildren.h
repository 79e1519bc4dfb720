#ifndef KDNMissingChildren_h
#define KDNMissingChildren_h
// The children of one product that its PDM structure still has and CATIA no
// longer has, one entry per child: class, PDM key (unique among the entries),
// left relation class, left relationship, relation type ("single" or "multi"),
// CATIA instance name, PDM key of the relation, and the child's CATIA
// properties. Entries are numbered from 1.
//
// The record does not own the property sets: it keeps the pointers it is
// given, copies share them, and nothing here frees them.
//
// Keys are found through a hash of the keys, so that appending n children
// takes time in proportion to n.

#include <unordered_map>

#include "CATListOfCATUnicodeString.h"
#include "CATListPtr.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNCatiaProperties;

class KDNMissingChildren {
 public:
  KDNMissingChildren() = default;
  KDNMissingChildren(const KDNMissingChildren& iOther) = default;
  KDNMissingChildren& operator=(const KDNMissingChildren& iOther) = default;
  ~KDNMissingChildren() = default;

  // Adds an entry. Every text but the relation key must be non-empty and the
  // property set given. A key that is already there adds nothing: the new
  // set's instance names and matrix indices are appended, after one blank, to
  // those of the stored set, and the other texts and the new set are dropped
  // (the set stays with its creator).
  HRESULT AppendMissingChild(CATUnicodeString usMissingChildClass, CATUnicodeString usMissingChildKey,
                             CATUnicodeString usMissingChildLeftRelationClass,
                             CATUnicodeString usMissingChildLeftRelationship,
                             CATUnicodeString usMissingChildRelationType,
                             CATUnicodeString usMissingChildInstanceName,
                             CATUnicodeString usMissingChildRelationKey, KDNCatiaProperties* pCatiaProperties);

  // Entry index (1 to Size): the seven texts in the order above and the
  // property set. An index outside the entries is a plain failure (no error
  // object) and leaves every output as it was.
  HRESULT GetMissingChild(int index, CATUnicodeString* pusMissingChildClass, CATUnicodeString* pusMissingChildKey,
                          CATUnicodeString* pusMissingChildLeftRelationClass,
                          CATUnicodeString* pusMissingChildLeftRelationship,
                          CATUnicodeString* pusMissingChildRelationType,
                          CATUnicodeString* pusMissingChildInstanceName,
                          CATUnicodeString* pusMissingChildRelationKey,
                          KDNCatiaProperties*& pCatiaProperties) const;

  // Each list getter empties the given list and fills it with one field of
  // every entry.
  HRESULT GetMissingChildrenClassList(CATListValCATUnicodeString* pMissingChildrenClasses) const;
  HRESULT GetMissingChildrenKeyList(CATListValCATUnicodeString* pMissingChildrenKeys) const;
  HRESULT GetMissingChildrenLeftRelationClassList(CATListValCATUnicodeString* pMissingChildrenLeftRelationClasses) const;
  HRESULT GetMissingChildrenLeftRelationshipList(CATListValCATUnicodeString* pMissingChildrenLeftRelationships) const;
  HRESULT GetMissingChildrenRelationTypeList(CATListValCATUnicodeString* pMissingChildrenRelationTypes) const;
  HRESULT GetMissingChildrenInstanceNameList(CATListValCATUnicodeString* pMissingChildrenInstanceNames) const;
  HRESULT GetMissingChildrenRelationKeyList(CATListValCATUnicodeString* pMissingChildrenRelationKeys) const;

  int Size() const { return m_MissingChildrenClasses.Size(); }

 private:
  CATListValCATUnicodeString m_MissingChildrenClasses;
  CATListValCATUnicodeString m_MissingChildrenKeys;
  CATListValCATUnicodeString m_MissingChildrenLeftRelationClasses;
  CATListValCATUnicodeString m_MissingChildrenLeftRelationships;
  CATListValCATUnicodeString m_MissingChildrenRelationTypes;
  CATListValCATUnicodeString m_MissingChildrenInstanceNames;
  CATListValCATUnicodeString m_MissingChildrenRelationKeys;
  CATListPtr<KDNCatiaProperties> m_MissingChildrenCatiaProperties;
  // The position of every key in m_MissingChildrenKeys.
  std::unordered_map<CATUnicodeString, int> m_KeyPositions;
};

#endif
