// Trace print-outs of a part's synchronisation state, its nodes, records,
// referenced files and design tables.

#include "KDNCatiaNodeForSync.h"
#include "KDNDesignTableInfoForSync.h"
#include "KDNDesignTableMgrForSync.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNPdmNodeForSync.h"
#include "KDNRefCatiaFileNodeForSync.h"
#include "KDNSynchronizePartState.h"

HRESULT KDNSynchronizePartState::Print(CATBoolean) const { return E_NOTIMPL; }

HRESULT KDNCatiaNodeForSync::Print() const { return E_NOTIMPL; }

HRESULT KDNMainPsnNodeForSync::Print() const { return E_NOTIMPL; }

CATUnicodeString KDNPdmNodeForSync::ToString() const { return CATUnicodeString(); }

HRESULT KDNPdmNodeForSync::Print() const { return E_NOTIMPL; }

void KDNRefCatiaFileNodeForSync::Print(const CATUnicodeString&) const {}

void KDNDesignTableMgrForSync::Print() const {}

void KDNDesignTableMgrForSync::PrintDesignTableInfoList(const CATUnicodeString&,
                                                        const CATListValKDNDesignTableInfoForSync&) const {}

CATUnicodeString KDNDesignTableInfoForSync::ToString() const { return CATUnicodeString(); }
