#ifndef KDNUpdateRunNameTables_h
#define KDNUpdateRunNameTables_h
// What one collection of an update run hands back besides the node tables:
// a display text per writable, read-only and new document, and the CATPart
// instances in visualisation mode. The tables own their values and are
// emptied when the record goes.

#include "CATListValCATBaseUnknown_var.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"

struct KDNUpdateRunNameTables {
  KDNUpdateRunNameTables()
      : Writable(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                 KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
        ReadOnly(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                 KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
        New(KDNHashTableValue::Hash, KDNHashTableValue::Compare, KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)) {}
  ~KDNUpdateRunNameTables() {
    KDNHashTableUtil::RemoveAll(&Writable, TRUE);
    KDNHashTableUtil::RemoveAll(&ReadOnly, TRUE);
    KDNHashTableUtil::RemoveAll(&New, TRUE);
  }
  KDNUpdateRunNameTables(const KDNUpdateRunNameTables&) = delete;
  KDNUpdateRunNameTables& operator=(const KDNUpdateRunNameTables&) = delete;

  CATHashTabKDNHashTableStringValue Writable;
  CATHashTabKDNHashTableStringValue ReadOnly;
  CATHashTabKDNHashTableStringValue New;
  CATListValCATBaseUnknown_var CatPartInstanceNodesInVisMode;
};

#endif
