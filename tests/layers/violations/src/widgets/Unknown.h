// A folder that no layer rule names.
