// The store of the headers' argument records.

#include "KDNGenWksArguments.h"

#include <memory>
#include <vector>

#include "KDNOpenFileData.h"
#include "KDNUpdatePdmData.h"

namespace KDNGenWksArguments {
namespace {

// Freed at unload, after every header (CATIA's) has gone.
std::vector<std::shared_ptr<void>>& Store() {
  // Built on the first call, so the store exists before the first record goes in, whichever caller
  // comes first.
  static std::vector<std::shared_ptr<void>> s_Store;
  return s_Store;
}

// The shared pointer remembers how to destroy a T even after its conversion to shared_ptr<void>,
// so records of different types can lie in one vector. The returned address stays valid when the
// vector grows, because the record lies on the heap outside it; a caller must not delete it.
template <class T, class... Args>
T* Keep(Args&&... iArgs) {
  auto pRecord = std::make_shared<T>(std::forward<Args>(iArgs)...);
  Store().push_back(pRecord);
  return pRecord.get();
}

}  // namespace

int* NewInteger(int iValue) { return Keep<int>(iValue); }
unsigned char* NewByte(unsigned char iValue) { return Keep<unsigned char>(iValue); }
// The braces build the aggregate first, since make_shared initializes with parentheses.
KDNCheckRecord* NewCheckRecord(int iScope, int iSource) { return Keep<KDNCheckRecord>(KDNCheckRecord{iScope, iSource}); }
KDNDuplicateRecord* NewDuplicateRecord(int iType, unsigned char bDelete, unsigned char bSupersede,
                                       unsigned char bCatiaWindow) {
  return Keep<KDNDuplicateRecord>(KDNDuplicateRecord{iType, bDelete, bSupersede, bCatiaWindow});
}
KDNUpdatePdmData* NewUpdateRecord(KDNPdmUpdateType iType) {
  // The part manager handle starts empty; the header's record fixes the update type alone.
  return Keep<KDNUpdatePdmData>(iType, KDNISynchronizePartManager_var());
}
CATUnicodeString* NewText(const CATUnicodeString& usText) { return Keep<CATUnicodeString>(usText); }
KDNOpenFileData* NewOpenFileData(unsigned char bLoadFileWithLinks, KDNLoadMode iLoadMode) {
  return Keep<KDNOpenFileData>(KDNOpenFileData{bLoadFileWithLinks, iLoadMode});
}
size_t Count() { return Store().size(); }

}  // namespace KDNGenWksArguments
