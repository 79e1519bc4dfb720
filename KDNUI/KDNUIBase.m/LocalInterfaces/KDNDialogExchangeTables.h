#ifndef KDNDialogExchangeTables_h
#define KDNDialogExchangeTables_h
// The tables of one exchange with the server's dialog method: the dialog
// information sent per dialog key, the forms and the values answered per
// key. They are emptied when the holder goes, on a return or a throw; the
// layout table deletes the forms not taken out of it
// (KDNUserInterfaceUtil::TakeDialogOutputLayoutForm).

#include "KDNHashTableCatBaseUnknownNvSetValue.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNHashTableUtil.h"
#include "KDNUserInterfaceUtil.h"

struct KDNDialogExchangeTables {
  explicit KDNDialogExchangeTables(int iSize)
      : Input(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare, iSize),
        Layout(KDNHashTableSchemaElementBasePtrValue::Hash, KDNHashTableSchemaElementBasePtrValue::Compare, iSize),
        Values(KDNHashTableCatBaseUnknownNvSetValue::Hash, KDNHashTableCatBaseUnknownNvSetValue::Compare, iSize) {}
  ~KDNDialogExchangeTables() {
    KDNUserInterfaceUtil::DeleteDialogOutputLayoutForms(&Layout);
    KDNHashTableUtil::RemoveAll(&Values, TRUE);
    KDNHashTableUtil::RemoveAll(&Input, TRUE);
  }
  KDNDialogExchangeTables(const KDNDialogExchangeTables&) = delete;
  KDNDialogExchangeTables& operator=(const KDNDialogExchangeTables&) = delete;

  CATHashTabKDNHashTableNvSetValue Input;
  CATHashTabKDNHashTableSchemaElementBasePtrValue Layout;
  CATHashTabKDNHashTableCatBaseUnknownNvSetValue Values;
};

#endif
