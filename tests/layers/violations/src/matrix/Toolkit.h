// An engine header that includes the toolkit.
#pragma once

#include <QString>
