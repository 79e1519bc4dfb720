// The update request record.

#include "KDNUpdatePdmData.h"

#include <utility>

// Holds an update type with the part manager handle it belongs to; a copy takes over both members
// as they are.
KDNUpdatePdmData::KDNUpdatePdmData(const KDNPdmUpdateType& iPdmUpdateType,
                                   KDNISynchronizePartManager_var spISynchronizePartManager)
    : m_PdmUpdateType(iPdmUpdateType), m_spISynchronizePartManager(std::move(spISynchronizePartManager)) {}

KDNUpdatePdmData::KDNUpdatePdmData(const KDNUpdatePdmData& iOther) = default;

KDNUpdatePdmData& KDNUpdatePdmData::operator=(const KDNUpdatePdmData& iOther) = default;

KDNUpdatePdmData::~KDNUpdatePdmData() = default;

// Drops this record's manager handle; the update type keeps its value.
void KDNUpdatePdmData::Clean() { m_spISynchronizePartManager = NULL_var; }
