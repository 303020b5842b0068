// A text header that reaches up into the calculator.
#pragma once

#include "matrix/Matrix.h"
#include "calculator/Calculator.h"
