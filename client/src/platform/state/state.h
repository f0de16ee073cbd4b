#pragma once

// Everything a feature needs to declare and use providers.
#include "platform/state/async_value.h"
#include "platform/state/command.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"
#include "platform/state/notifier_provider.h"
#include "platform/state/provider.h"
#include "platform/state/provider_container.h"
#include "platform/state/stream_provider.h"
#include "platform/state/watcher.h"
