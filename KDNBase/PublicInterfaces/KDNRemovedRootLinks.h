#ifndef KDNRemovedRootLinks_h
#define KDNRemovedRootLinks_h
// What the load registry took away when it cleaned up the links of a root
// part number for a new load of that root (KDNLoadManager::
// RemoveLinksForRootPartNumber given a record): every entry of every table
// as it stood before, so that KDNLoadManager::PutBackRemovedRootLinks can
// give them back when that load ends without having linked anything anew
// (a failed download or open, for one). Until then the structure already
// open keeps what it needs only in here.
//
// Held by the load that asked for the clean-up; it reads nothing of the
// registry itself. Copies are plain values.

#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"

class KDNRemovedRootLinks {
 public:
  KDNRemovedRootLinks() = default;

  // Whether a clean-up is held (also one that found nothing to take away).
  bool IsEmpty() const { return !m_bHeld; }
  // Forgets what is held: the clean-up stands.
  void Clear();
  // The root part number whose links were cleaned up.
  const CATUnicodeString& GetRootPartNumber() const { return m_usRootPartNumber; }
  // The links taken away: part and file links, and instances' relation
  // links.
  int GetLinkCount() const { return static_cast<int>(m_Links.size() + m_InstanceLinks.size()); }

 private:
  friend class KDNLoadManager;
  // A part or file link: its kind (the registry's order of link kinds), the
  // CATIA-side key and the PDM key it led to.
  struct Link {
    int iKind;
    CATUnicodeString usCatiaKey;
    CATUnicodeString usPdmKey;
  };
  // An instance info and the relation it was linked to, in the order of the
  // relation's list of instances.
  struct InstanceLink {
    CATUnicodeString usInstanceInfo;
    CATUnicodeString usPdmRelKey;
  };
  // An instance info taken out of a parent's child list recorded at load:
  // its position there (from 1) and, for the first one taken out of that
  // list, the list's mark of the current load as it was (whether it was
  // set, its value, and whether the parent had any such marks).
  struct ChildEntry {
    CATUnicodeString usParentPartNumber;
    unsigned char bBom;
    CATUnicodeString usInstanceInfo;
    int iPosition;
    bool bFirstOfList;
    bool bMarkWasSet;
    CATUnicodeString usMark;
    bool bParentHadMarks;
  };

  bool m_bHeld = false;
  CATUnicodeString m_usRootPartNumber;
  // The PDM keys recorded under the root, in their order.
  CATListValCATUnicodeString m_RootKeys;
  std::vector<Link> m_Links;
  std::vector<InstanceLink> m_InstanceLinks;
  // In the order they were taken out.
  std::vector<ChildEntry> m_ChildEntries;
};

#endif
