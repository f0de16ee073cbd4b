-- A form line's factor lies within ±1000, as the form editor takes it: a
-- factor such as 1e308 turns every amount of the statement it scales into
-- infinity. Forms stored before are kept as written (declare_row_shape
-- counts them); every write from now on is checked.
select public.declare_row_shape('statement_forms', $${
  "base": "text!", "name": "text!",
  "rows": {"type": "list", "required": true, "items": {"type": "object", "required": true, "fields": {
    "type": "any", "caption": "text", "source": "text", "subtract": "any",
    "factor": {"type": "number", "min": -1000, "max": 1000},
    "sum_of": {"type": "list", "items": {"type": "number", "required": true}}}}}
}$$);
