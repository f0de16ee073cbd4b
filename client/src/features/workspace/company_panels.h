#pragma once

// The company's profile and its stamp and signature panels, for the settings
// page of other features.
#include "features/workspace/presentation/company_settings.h"
