#ifndef KDNPsnTreeUtilChangesLocal_h
#define KDNPsnTreeUtilChangesLocal_h
// The reading of a product's changed CATIA properties from the session: the
// default of KDNCatiaUpdateServices::CollectChangedCatiaProperties (source
// KDNPsnTreeUtilChanges.cpp), with the arguments of
// KDNPsnTreeUtil::CollectChangedCatiaProperties.

#include "IUnknown.h"

class CATHashTabKDNHashTableNvSetValue;
class CATIProduct_var;
class CATListValKDNChangedCatiaPropertiesInfo;

HRESULT KDNCollectChangedCatiaPropertiesInSession(const CATIProduct_var& spIProduct, unsigned char bPsnNodeIsModified,
                                                  CATListValKDNChangedCatiaPropertiesInfo* pChangedCatiaPropertiesList,
                                                  unsigned char* pbPdmToCadPropertyChanged,
                                                  unsigned char bResetCadPartNumberIfChanged,
                                                  unsigned char bIncludeCadToPdmProperties,
                                                  CATHashTabKDNHashTableNvSetValue* pNvSetHashTable);

#endif
