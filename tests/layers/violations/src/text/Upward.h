// A text header that reaches up into the calculator.
#pragma once

#include "calculator/Calculator.h"
#include "matrix/Matrix.h"
