#ifndef KDNSyncUtilChildIndex_h
#define KDNSyncUtilChildIndex_h
// The direct children of one parent product with their instance names and
// short instance names, position for position (the lists of
// KDNSyncUtil::GetDirectChildrenAndInstanceNames), and an index from each
// name to its positions, so that a name is found without a walk over the
// list.
//
// The surplus handling keeps one for a parent while it brings the parent's
// missing PDM instances into CATIA. The new-node synchronisation, handed the
// lists, finds the index through them and records the instances it attaches
// (they come last) or replaces (the replacing instance comes last, the
// replaced one is gone); the records are taken in when the caller refreshes
// its lists, which then equal a new read of the children without that read.
// A record whose names cannot be read marks the lists out of date: the
// caller reads them anew.

#include <string>
#include <unordered_map>
#include <vector>

#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNSyncUtilChildIndex {
 public:
  KDNSyncUtilChildIndex() = default;
  KDNSyncUtilChildIndex(const KDNSyncUtilChildIndex&) = delete;
  KDNSyncUtilChildIndex& operator=(const KDNSyncUtilChildIndex&) = delete;
  ~KDNSyncUtilChildIndex();

  // The lists the caller fills (then Reindex) and hands on.
  CATListValCATBaseUnknown_var Children;
  CATListValCATUnicodeString Names;
  CATListValCATUnicodeString ShortNames;

  // Builds the index over the lists as they are.
  void Reindex();
  // Builds the lists of the three given ones and the index (a caller that
  // keeps no index of its own).
  void Assign(const CATListValCATBaseUnknown_var& iChildren, const CATListValCATUnicodeString& iNames,
              const CATListValCATUnicodeString& iShortNames);
  // The first position of a present child whose instance name is usName,
  // else the first whose short instance name is; 0 when there is none.
  int Find(const CATUnicodeString& usName) const;

  // Records an instance attached under spIProductOnParent (its names as
  // GetDirectChildrenAndInstanceNames reads them), or one that replaced the
  // child at iPosition.
  void RecordAttached(const CATIProduct_var& spIProductOnNewChild, const CATIProduct_var& spIProductOnParent);
  void RecordReplaced(int iPosition, const CATIProduct_var& spIProductOnNewChild,
                      const CATIProduct_var& spIProductOnParent);
  // The lists no longer tell the children (a step that may have changed
  // them failed half-way): the next TakeRecords says so.
  void MarkOutOfDate() { m_bOutOfDate = true; }
  // Takes the records in. FALSE when the lists are out of date (and must be
  // read anew).
  bool TakeRecords();

  // While it lives, the index can be found through its name list.
  void Publish();
  // The published index whose name list is Names (null when none is).
  static KDNSyncUtilChildIndex* Of(const CATListValCATUnicodeString& Names);

  // The names of one child below the parent: the instance name as seen from
  // the parent (the levels between put in front) and its own. The one rule
  // for both, GetDirectChildrenAndInstanceNames reads the lists with it.
  static HRESULT NamesOf(const CATIProduct_var& spIProductOnChild, const CATIProduct_var& spIProductOnParent,
                         CATUnicodeString* pusInstanceName, CATUnicodeString* pusShortInstanceName);

 private:
  struct Record {
    int iReplacedPosition;  // 0: attached
    CATBaseUnknown_var spChild;
    CATUnicodeString usName, usShortName;
  };
  void Add(int iPosition);
  std::unordered_map<std::string, std::vector<int>> m_ByName, m_ByShortName;
  std::vector<bool> m_Gone;  // by position - 1
  std::vector<Record> m_Records;
  bool m_bOutOfDate = false;
  bool m_bPublished = false;
};

#endif
