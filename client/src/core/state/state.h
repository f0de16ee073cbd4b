#pragma once

// Everything a feature needs to declare and use providers.
#include "core/state/async_value.h"
#include "core/state/family.h"
#include "core/state/future_provider.h"
#include "core/state/notifier_provider.h"
#include "core/state/provider.h"
#include "core/state/provider_container.h"
#include "core/state/stream_provider.h"
#include "core/state/watcher.h"
